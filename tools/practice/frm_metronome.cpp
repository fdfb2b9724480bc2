#include "tools/practice/frm_metronome.h"

#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/button_rule.h"
#include "platform/msgbox.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/vb_list.h"
#include "platform/window_place.h"
#include "sound/midi_output.h"
#include "tools/practice/drift_free_timers.h"
#include "tools/practice/practice_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {
constexpr int BoxTop = 64, BoxHeight = 40;
}

frmMetronome::frmMetronome(MidiOutput& midi, ToolTimerFactory* timers, QWidget* parent)
    : UnloadOnceDialog(parent) {
    CentreOnScreen(this);
    metronome_ = std::make_unique<Metronome>(midi, TimersOr<DriftFreeTimers>(timers, ownTimers_));
    metronome_->onStateChanged = [this] { ShowState(); };
    metronome_->onMarker = [this](int picture) { line_Metronome->move(MarkerX(picture), 0); };
    Build();
    StartText = "Start";
    StopText = "Stop";
    LoadLanguage();
    FitCaptionColumn({{Label5, {Combo1}}});
    FitCaptionColumn({{Label4, {sld_ClickPitch}},
                      {Label2, {sld_BPB}},
                      {Label1, {lst_Metronome_speed}},
                      {Label3, {txt_BTp}}});
    Command1->setText(StartText);
    metronome_->SelectSound();
}

frmMetronome::~frmMetronome() {
    UnloadOnce();
}

void frmMetronome::Build() {
    setObjectName("frmMetronome");
    const int width = Px(5400);
    setFixedSize(width, 360);
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("Quillfret - Metronome");
    NewHeaderBand(this, width, 56);
    imgLogo = new QLabel(this);
    imgLogo->setGeometry(0, 0, Px(3000), 56);
    imgLogo->setPixmap(MainLogo());

    beatBox = new QWidget(this);
    beatBox->setObjectName("beatBox");
    beatBox->setGeometry(8, BoxTop, Px(2280) + 40, BoxHeight);
    beatBox->setAutoFillBackground(true);
    QPalette green = beatBox->palette();
    green.setColor(QPalette::Window, QColor(0, 64, 0));
    beatBox->setPalette(green);
    for (int i = 0; i < 4; ++i) {
        auto* picture = new QLabel(QString::number(i + 1), beatBox);
        picture->setObjectName(QString("imgMetronome%1").arg(i));
        picture->setAlignment(Qt::AlignCenter);
        picture->setStyleSheet("color: rgb(160, 220, 160); font-weight: bold;");
        picture->setGeometry(MarkerX(i), 4, 28, BoxHeight - 8);
        imgMetronome[i] = picture;
    }
    line_Metronome = new QFrame(beatBox);
    line_Metronome->setObjectName("line_Metronome");
    line_Metronome->setGeometry(MarkerX(0), 0, 2, BoxHeight);
    line_Metronome->setAutoFillBackground(true);
    QPalette white = line_Metronome->palette();
    white.setColor(QPalette::Window, Qt::white);
    line_Metronome->setPalette(white);

    Command1 = new QPushButton(StartText, this);
    Command1->setObjectName("Command1");
    SetDefaultButton(Command1);
    Command1->setGeometry(width - 110, BoxTop + 6, 100, 28);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Label5 = NewLabel(this, "Preset Beats:", QRect(8, 116, 100, 22));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& preset : MetronomePresets())
        Combo1->addItem(preset.name);
    presetBox = std::make_unique<VbCombo>(Combo1);
    presetBox->ShowListIndex(-1);
    presetBox->SetText("<none specified>");
    Combo1->setGeometry(110, 116, width - 120, 22);
    presetBox->Click = [this] { Combo1_Click(presetBox->Text()); };

    Frame1 = new QGroupBox("Metronome Properties", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(8, 148, width - 16, 200);
    Label4 = NewLabel(Frame1, "Click Pitch:", QRect(10, 24, 100, 22));
    sld_ClickPitch = new QSlider(Qt::Horizontal, Frame1);
    sld_ClickPitch->setObjectName("sld_ClickPitch");
    sld_ClickPitch->setRange(30, 100);
    sld_ClickPitch->setValue(60);
    sld_ClickPitch->setTickPosition(QSlider::TicksBelow);
    sld_ClickPitch->setTickInterval(5);
    sld_ClickPitch->setPageStep(1);
    sld_ClickPitch->setGeometry(120, 20, width - 150, 30);
    connect(sld_ClickPitch, &QSlider::valueChanged, this,
            [this](int value) { metronome_->Pitch = value; });
    Label2 = NewLabel(Frame1, "Beats Per Bar:", QRect(10, 64, 100, 22));
    sld_BPB = new QSlider(Qt::Horizontal, Frame1);
    sld_BPB->setObjectName("sld_BPB");
    sld_BPB->setRange(1, 4);
    sld_BPB->setValue(4);
    sld_BPB->setTickPosition(QSlider::TicksBelow);
    sld_BPB->setTickInterval(1);
    sld_BPB->setPageStep(5);
    sld_BPB->setGeometry(120, 60, width - 150, 30);
    connect(sld_BPB, &QSlider::valueChanged, this,
            [this](int value) { metronome_->BeatsPerBar = value; });
    Label1 = NewLabel(Frame1, "Click Rate:", QRect(10, 104, 100, 22));
    lst_Metronome_speed = new QComboBox(Frame1);
    lst_Metronome_speed->setObjectName("lst_Metronome_speed");
    lst_Metronome_speed->setEditable(true);
    lst_Metronome_speed->setInsertPolicy(QComboBox::NoInsert);
    lst_Metronome_speed->addItems(MetronomeRates());
    rateBox = std::make_unique<VbCombo>(lst_Metronome_speed);
    rateBox->ShowListIndex(-1);
    rateBox->SetText("120 BPM");
    lst_Metronome_speed->setGeometry(120, 102, 140, 22);
    rateBox->Click = [this] { lst_Metronome_speed_Click(rateBox->ListIndex()); };
    Label3 = NewLabel(Frame1, "Number Of Bars:", QRect(10, 144, 100, 22));
    txt_BTp = new QLineEdit("8", Frame1);
    txt_BTp->setObjectName("txt_BTp");
    txt_BTp->setGeometry(120, 142, 80, 22);
    connect(txt_BTp, &QLineEdit::textChanged, this, [this] { txt_BTp_Change(); });
}

void frmMetronome::LoadLanguage() {
    ApplyLanguageBlock(249, 11, [this](int line, const QString& text) {
        switch (line) {
        case 249:
            setWindowTitle("Quillfret - " + text);
            break;
        case 250:
            StartText = text;
            break;
        case 251:
            StopText = text;
            Command1->setText(StartText);
            break;
        case 252:
            Label5->setText(text);
            break;
        case 253:
            Frame1->setTitle(text);
            break;
        case 254:
            Label4->setText(text);
            break;
        case 255:
            Label2->setText(text);
            break;
        case 256:
            Label1->setText(text);
            break;
        case 257:
            Label3->setText(text);
            break;
        case 258:
            if (!text.isEmpty())
                strFastRateWarning = text;
            break;
        case 259:
            if (!text.isEmpty())
                strBadBarCount = text;
            break;
        }
    });
}

void frmMetronome::Combo1_Click(const QString& text) {
    for (const auto& preset : MetronomePresets())
        if (preset.name == text) {
            ApplyPreset(preset.rateText, PresetPitch, preset.beats, PresetBars);
            return;
        }
}

void frmMetronome::ApplyPreset(const QString& rateText, int pitch, int beats, int bars) {
    // Every entry on the way is chosen in turn, as the rate list is walked from its top.
    for (int i = 0; i < rateBox->ListCount(); ++i) {
        rateBox->SetListIndex(i);
        if (rateBox->List(i) == rateText)
            break;
    }
    rateBox->SetText(rateText);
    sld_ClickPitch->setValue(pitch);
    sld_BPB->setValue(beats);
    txt_BTp->setText(QString::number(bars));
}

void frmMetronome::lst_Metronome_speed_Click(int index) {
    const auto rate = RateOfEntry(rateBox->List(index));
    if (!rate)
        return;
    metronome_->ClickRate = *rate;
    if (*rate == 1920)
        MsgBox(strFastRateWarning, vbExclamation | vbOKOnly);
}

void frmMetronome::txt_BTp_Change() {
    if (checkingBars_)
        return;
    if (const auto bars = BarCountOf(txt_BTp->text())) {
        metronome_->BarCount = *bars;
        return;
    }
    checkingBars_ = true;
    MsgBox(strBadBarCount, vbCritical | vbOKOnly);
    txt_BTp->setText("8");
    metronome_->BarCount = 8;
    checkingBars_ = false;
}

void frmMetronome::Command1_Click() {
    if (metronome_->Running())
        metronome_->Stop();
    else
        metronome_->Start(BarCountOf(txt_BTp->text()).value_or(8));
}

void frmMetronome::ShowState() {
    const bool running = metronome_->Running();
    Frame1->setEnabled(!running);
    Combo1->setEnabled(!running);
    Command1->setText(running ? StopText : StartText);
}

void frmMetronome::Form_Unload() {
    // The clicks end with the window, and the last one must not go on sounding.
    metronome_->Stop();
}

void ShowMetronome(MainHost& host) {
    frmMetronome window(host.Midi(), nullptr, host.Window());
    window.exec();
}
