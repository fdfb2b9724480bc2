#include "document/frm_instrument_selector.h"

#include "document/property_host.h"
#include "document/score_model.h"
#include "platform/button_rule.h"
#include "platform/title_bar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <random>

namespace {
constexpr int kInstrumentChannel = 0;

double ClockSeededRandom() {
    std::mt19937 generator(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}
} // namespace

frmInstrumentSelector::frmInstrumentSelector(PropertyWindowHost& host, QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel("Select the instrument you wish to use for the current track:", this)),
      lst_InstrumentWidget(new QListWidget(this)), lst_Instrument(lst_InstrumentWidget),
      Command1(new QPushButton("Sample This Patch", this)), Command2(new QPushButton("OK", this)),
      tmrNoteStopper(2000, false), Random(ClockSeededRandom), host_(host) {
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("Patch Selector");
    Label1->setTextFormat(Qt::PlainText);
    // Four columns: the names run top to bottom and wrap into the next column.
    lst_InstrumentWidget->setFlow(QListView::TopToBottom);
    lst_InstrumentWidget->setWrapping(true);
    lst_InstrumentWidget->setResizeMode(QListView::Adjust);
    lst_InstrumentWidget->setUniformItemSizes(true);
    lst_InstrumentWidget->setGridSize(QSize(170, 16));
    lst_InstrumentWidget->setMinimumSize(4 * 170 + 24, 32 * 16 + 24);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lst_InstrumentWidget);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetDefaultButton(Command2);

    const QStringList lines = host_.LanguageBlock(233, 4);
    if (lines.size() > 0)
        setWindowTitle(lines[0]);
    if (lines.size() > 1)
        Label1->setText(lines[1]);
    if (lines.size() > 2)
        Command1->setText(lines[2]);
    if (lines.size() > 3)
        Command2->setText(lines[3]);
    for (const QString& name : host_.InstrumentNames())
        lst_Instrument.AddItem(name);

    lst_Instrument.Click = [this] { lst_Instrument_Click(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    tmrNoteStopper.Timer = [this] { tmrNoteStopper_Timer(); };
}

frmInstrumentSelector::~frmInstrumentSelector() = default;

void frmInstrumentSelector::lst_Instrument_Click() {
    const int p = lst_Instrument.ListIndex();
    if (p < 0)
        return;
    ScoreDocument& doc = host_.Document();
    const int index = doc.CurrentTrack - 1;
    if (!doc.holdTrackInstrument && index >= 0 && index < doc.TrackInstruments.size())
        doc.TrackInstruments[index] = QString::number(p);
    host_.ProgramChange(kInstrumentChannel, p);
}

void frmInstrumentSelector::Command1_Click() {
    const double r = Random ? Random() : 0.0;
    const int note = std::clamp(int(std::floor(r * 34 + 40)), 40, 73);
    host_.AllNotesOff();
    host_.NoteOn(kInstrumentChannel, note);
    tmrNoteStopper.SetEnabled(false);
    tmrNoteStopper.SetEnabled(true);
}

void frmInstrumentSelector::tmrNoteStopper_Timer() {
    tmrNoteStopper.SetEnabled(false);
    host_.AllNotesOff();
}

void frmInstrumentSelector::Command2_Click() {
    if (lst_Instrument.ListIndex() < 0 && lst_Instrument.ListCount() > 0)
        lst_Instrument.SetListIndex(0);
    done(Accepted); // hidden, not destroyed: the list and its selection stay
    host_.FocusDocumentView();
    host_.refreshdrawing();
}

void frmInstrumentSelector::closeEvent(QCloseEvent* event) {
    // The close box destroys the window; the next use creates it anew with nothing selected.
    // The stopper dies with it, so a sample still sounding is switched off now.
    if (tmrNoteStopper.IsRunning())
        tmrNoteStopper_Timer();
    event->accept();
    deleteLater();
}
