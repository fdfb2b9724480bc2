#include "document/frm_track_properties.h"

#include "document/frm_instrument_selector.h"
#include "document/property_host.h"
#include "document/score_model.h"
#include "document/track_labels.h"
#include "platform/button_rule.h"
#include "platform/plain_text.h"
#include "platform/title_bar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {
constexpr int kInstrumentChannel = 0;

} // namespace

frmTrackProperties::frmTrackProperties(PropertyWindowHost& host, QWidget* parent)
    : QDialog(parent), imgLogo(new QLabel(this)), Label5(PlainLabel("Name of the Track:", this)),
      txtTrackName(new QLineEdit("Untitled Track", this)), Command9(new QPushButton("Set", this)),
      Label6(PlainLabel("Tuning:", this)), lblTuning(PlainLabel("E A D G B E", this)),
      Command1(new QPushButton("Change", this)),
      lblPatchDisplay(PlainLabel("Acoustic Guitar (Nylon)", this)),
      Command2(new QPushButton("Change", this)), Label7(PlainLabel("Volume:", this)),
      tVolume(new QSlider(Qt::Horizontal, this)), Command3(new QPushButton("Done", this)),
      host_(host) {
    UseFixedTitleBar(this, CloseBox::None);
    Command9->setVisible(false);
    tVolume->setRange(60, 127);
    tVolume->setPageStep(5);
    tVolume->setSingleStep(1);
    tVolume->setValue(127);
    SetDefaultButton(Command3);

    auto* grid = new QGridLayout(this);
    grid->addWidget(imgLogo, 0, 0, 1, 3);
    grid->addWidget(Label5, 1, 0);
    grid->addWidget(txtTrackName, 1, 1, 1, 2);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(lblTuning, 2, 1);
    grid->addWidget(Command1, 2, 2);
    grid->addWidget(lblPatchDisplay, 3, 0, 1, 2);
    grid->addWidget(Command2, 3, 2);
    grid->addWidget(Label7, 4, 0);
    grid->addWidget(tVolume, 4, 1, 1, 2);
    grid->addWidget(Command3, 5, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtTrackName, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnNameEdited(text); });
    connect(tVolume, &QSlider::valueChanged, this, [this] { tVolume_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
}

void frmTrackProperties::Fill() {
    filling_ = true;
    const QStringList lines = host_.LanguageBlock(294, 6);
    strTitlePrefix = lines.value(0);
    if (lines.size() > 1)
        Label5->setText(lines[1]);
    if (lines.size() > 2)
        Label6->setText(lines[2]);
    if (lines.size() > 3) {
        Command1->setText(lines[3]);
        Command2->setText(lines[3]);
    }
    if (lines.size() > 4)
        Label7->setText(lines[4]);
    if (lines.size() > 5)
        Command3->setText(lines[5]);
    imgLogo->setPixmap(host_.Logo());

    ScoreDocument& doc = host_.Document();
    const int t = doc.CurrentTrack;
    // A longer name from a file is shown whole; only typing is limited.
    txtTrackName->setText(doc.TrackNames.value(t - 1));
    typedName_ = txtTrackName->text();
    lblTuning->setText(
        TrackTuningText(doc, t, [this](int s, int v) { return host_.TuningName(s, v); }));
    host_.HidePercussionEditor();
    {
        // The slider clamps a volume outside 60..127; that must not reach the track.
        const QSignalBlocker blocker(tVolume);
        tVolume->setValue(doc.TrackVolumes.value(t - 1).trimmed().toInt());
    }
    // The track's own program: the patch selector may have nothing selected here.
    if (const auto program = ProgramNumber(doc.TrackInstruments.value(t - 1)))
        host_.ProgramChange(kInstrumentChannel, *program);
    lblPatchDisplay->setText(PatchName(host_.InstrumentNames(), doc.TrackInstruments.value(t - 1)));
    ApplyLook();
    filling_ = false;
}

void frmTrackProperties::ApplyLook() {
    ScoreDocument& doc = host_.Document();
    const int t = doc.CurrentTrack;
    const bool instrument = doc.TrackIsInstrument.Get(t - 1);
    QString caption = strTitlePrefix + doc.TrackNames.value(t - 1);
    if (!instrument)
        caption += " (Perc.)";
    SetPlainCaption(this, caption);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label6, lblTuning, lblPatchDisplay, Command1, Command2})
        w->setVisible(instrument);
}

void frmTrackProperties::OnNameEdited(const QString& text) {
    if (text.size() > NameLength && text.size() > typedName_.size()) {
        const int cursor = txtTrackName->cursorPosition() - int(text.size() - typedName_.size());
        txtTrackName->setText(typedName_);
        txtTrackName->setCursorPosition(std::max(cursor, 0));
        return;
    }
    typedName_ = text;
}

void frmTrackProperties::tVolume_Change() {
    ScoreDocument& doc = host_.Document();
    const int index = doc.CurrentTrack - 1;
    if (!filling_ && !doc.holdTrackInstrument && index >= 0 && index < doc.TrackVolumes.size())
        doc.TrackVolumes[index] = QString::number(tVolume->value());
    host_.refreshdrawing();
}

void frmTrackProperties::Command1_Click() {
    host_.ShowTuningManager(this);
}

void frmTrackProperties::Command2_Click() {
    host_.InstrumentSelector().exec();
    ScoreDocument& doc = host_.Document();
    lblPatchDisplay->setText(
        "Patch: " +
        PatchName(host_.InstrumentNames(), doc.TrackInstruments.value(doc.CurrentTrack - 1)));
}

void frmTrackProperties::Command9_Click() {
    ScoreDocument& doc = host_.Document();
    const int index = doc.CurrentTrack - 1;
    const QString name = txtTrackName->text();
    if (!name.isEmpty() && index >= 0 && index < doc.TrackNames.size())
        doc.TrackNames[index] = name;
    host_.SelectTrack(index);
    ApplyLook();
}

void frmTrackProperties::Command3_Click() {
    if (closing_)
        return;
    closing_ = true;
    Command9_Click();
    done(Accepted);
    deleteLater();
}

void frmTrackProperties::SetTuningLabel(const std::array<int, 6>& lowFirst) {
    lblTuning->setText(
        TuningText(lowFirst, [this](int s, int v) { return host_.TuningName(s, v); }));
}

void frmTrackProperties::reject() {
    Command3_Click();
}

void frmTrackProperties::closeEvent(QCloseEvent* event) {
    // Closed by the user while open: as Done. A hidden window is only unloaded.
    if (isVisible())
        Command3_Click();
    event->accept();
}
