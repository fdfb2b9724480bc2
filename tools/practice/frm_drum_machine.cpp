/*
 * Shows a DrumSequencer as a grid of step buttons with an instrument and a volume for each row,
 * and turns clicks, slider moves and typing into calls on it. The sequencer holds the pattern, the
 * speed and the row settings; its three callbacks lead to ShowState for the controls, ShowPattern
 * for the grid and ShowRow for one row. Text1 hands a typed pattern number to sldPattern, and the
 * slider passes it on to the sequencer. The sequencer is made before the widgets whose handlers
 * call it, and the captions are loaded once the widgets exist.
 */
#include "tools/practice/frm_drum_machine.h"

#include "editor/drum_list.h"
#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/button_rule.h"
#include "platform/msgbox.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/vb_color.h"
#include "platform/vb_list.h"
#include "platform/window_place.h"
#include "sound/midi_output.h"
#include "tools/practice/drift_free_timers.h"
#include "tools/practice/drum_pattern_file.h"
#include "tools/practice/practice_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {
// Red is the lowest byte of the packed number: 18 + 55 * 256 + 143 * 65536 = 9385746.
const QColor StepOn = VbColor(VbRgb(18, 55, 143)); // 9385746
const QColor StepOff = Qt::white;

// The given names of the row arrays, odd casing and all.
const char* const RowNames[DrumRows] = {"cmdTrack0",  "cmdTrack1",  "cmdTrack2",  "cmdTrack3",
                                        "cmdTrack4",  "cmdTrack5",  "cmdTrack6",  "cmdTrack7",
                                        "cmdTrack8",  "cmdtrack9",  "cmdTrack10", "cmdtrack11",
                                        "cmdTrack12", "cmdtrack13", "cmdtrack14", "cmdtrack15"};

constexpr int RowTop = 84, RowHeight = 22, LeftSteps = 248, StepWidth = 18;
// Rows stand in groups of four with 6 extra pixels between groups: row 3 is at 84 + 66 = 150, row
// 4 at 84 + 88 + 6 = 178.
int RowY(int r) {
    return RowTop + r * RowHeight + (r / 4) * 6;
}
// Steps are 20 pixels apart, with 6 more after every fourth: step 3 is at 248 + 60 = 308, step 4
// at 248 + 80 + 6 = 334.
int StepX(int i) {
    return LeftSteps + i * (StepWidth + 2) + (i / 4) * 6;
}
} // namespace

frmDrumMachine::frmDrumMachine(MidiOutput& midi, ToolTimerFactory* timers, QWidget* parent)
    : UnloadOnceDialog(parent) {
    CentreOnScreen(this);
    // ownTimers_ is declared before machine_, so it is destroyed after it and the sequencer never
    // outlives timers kept there. Keep that order in the class.
    machine_ = std::make_unique<DrumSequencer>(midi, TimersOr<DriftFreeTimers>(timers, ownTimers_));
    machine_->onStateChanged = [this] { ShowState(); };
    machine_->onPatternShown = [this] { ShowPattern(); };
    machine_->onDrumReselected = [this](int row) { ShowRow(row); };
    CommonDialog1.Filter = "Quillfret Drum Sequences|*.qfd";
    CommonDialog1.DefaultExt = "qfd";
    CommonDialog1.Owner = this;
    Build();
    LoadLanguage();
    // The column is fitted after LoadLanguage, when the captions have the text that will be shown.
    FitCaptionColumn({{Label1, {Text1, sldPattern}}, {Label2, {sldSpeed}}});
    ShowState();
}

frmDrumMachine::~frmDrumMachine() {
    // Called here and not left to the base destructor, where a virtual call would no longer reach
    // this class's Form_Unload. machine_ is also still alive at this point.
    UnloadOnce();
}

void frmDrumMachine::Build() {
    setObjectName("frmDrumMachine");
    // The size follows from the last step and the last row: 566 + 18 + 12 = 596 wide and 432 + 22
    // + 92 = 546 high. The 92 pixels hold the two lines of controls under the grid.
    const int width = StepX(15) + StepWidth + 12;
    const int height = RowY(15) + RowHeight + 92;
    setFixedSize(width, height);
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("Quillfret - Drum Machine");

    Label8 = NewHeader(this, width, 56, "Drum Machine");
    imgLogo = new QLabel(this);
    imgLogo->setGeometry(0, 0, Px(3000), 56);
    imgLogo->setPixmap(MainLogo());
    Label3 = NewLabel(this, "Instrument:", QRect(8, 62, 130, 18), true);
    Label4 = NewLabel(this, "Volume:", QRect(146, 62, 90, 18), true);

    for (int r = 0; r < DrumRows; ++r) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString("lstInstrument%1").arg(r));
        combo->setEditable(true);
        // Enter must not add typed text to the list, because the list position is what goes to the
        // machine as the drum index.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(DrumList::Names());
        // A chosen name longer than the box shows its beginning, not its end; typing is left as is.
        connect(combo, &QComboBox::editTextChanged, combo, [combo] {
            // QLineEdit marks its text as modified when the user edits it and clears the mark when
            // the text is set by code, which tells typing from choosing.
            if (!combo->lineEdit()->isModified())
                combo->lineEdit()->setCursorPosition(0);
        });
        combo->setGeometry(8, RowY(r), 132, RowHeight - 2);
        drumBoxes[r] = std::make_unique<VbCombo>(combo);
        // Row r starts on list entry r. Click is attached only afterwards, so this first selection
        // does not call the machine.
        drumBoxes[r]->ShowListIndex(r);
        // The handler keeps this reference after the loop has ended. That holds because the
        // VbCombo lives on the heap, owned by drumBoxes, and does not move.
        VbCombo& box = *drumBoxes[r];
        box.Click = [this, r, &box] { machine_->SetDrumIndex(r, box.ListIndex()); };
        // Typed text, even a drum's name, leaves the box without a selection.
        box.Change = [this, r] { machine_->SetDrumIndex(r, -1); };
        lstInstrument[r] = combo;

        auto* volume = new QSlider(Qt::Horizontal, this);
        volume->setObjectName(QString("sldVolume%1").arg(r));
        volume->setRange(DrumVolumeMin, DrumVolumeMax);
        // Set before the connect below, so the starting volume is not sent to the machine. The
        // speed slider is built in the same order.
        volume->setValue(DrumVolumeStart);
        volume->setSingleStep(1);
        volume->setPageStep(5);
        volume->setGeometry(146, RowY(r), 94, RowHeight - 2);
        connect(volume, &QSlider::valueChanged, this,
                [this, r](int value) { machine_->SetVolume(r, value); });
        sldVolume[r] = volume;

        for (int i = 0; i < StepsPerPattern; ++i) {
            auto* button = new ColourButton(this);
            // The name joins row and step, such as cmdTrack0_3 or cmdtrack9_0. A lookup by name
            // has to match the casing in RowNames.
            button->setObjectName(QString("%1_%2").arg(RowNames[r]).arg(i));
            button->setGeometry(StepX(i), RowY(r) + 1, StepWidth, RowHeight - 4);
            connect(button, &QAbstractButton::clicked, this, [this, r, i] { ToggleStep(i, r); });
            cmdTrack[r][i] = button;
        }
    }

    // The first line of controls starts at 432 + 22 + 10 = 464, the second 32 pixels lower at 496.
    const int bottom = RowY(15) + RowHeight + 10;
    Label1 = NewLabel(this, "Pattern Number:", QRect(8, bottom, 110, 20), true);
    // The text is given before the connect, since Text1_Change uses sldPattern, which does not
    // exist until a few lines further on.
    Text1 = new QLineEdit("0", this);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(2);
    Text1->setGeometry(120, bottom, 32, 20);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    sldPattern = new QSlider(Qt::Horizontal, this);
    sldPattern->setObjectName("sldPattern");
    sldPattern->setRange(0, DrumPatterns - 1);
    sldPattern->setSingleStep(1);
    sldPattern->setPageStep(1);
    sldPattern->setGeometry(160, bottom, 240, 20);
    connect(sldPattern, &QSlider::valueChanged, this, [this] { sldPattern_Change(); });
    chkPlayAll = new QCheckBox("Play entire song", this);
    chkPlayAll->setObjectName("chkPlayAll");
    chkPlayAll->setGeometry(410, bottom, 160, 20);
    connect(chkPlayAll, &QCheckBox::toggled, this, [this](bool on) { machine_->SetPlayAll(on); });

    const int second = bottom + 32;
    Label2 = NewLabel(this, "Playback Speed:", QRect(8, second, 110, 20), true);
    sldSpeed = new QSlider(Qt::Horizontal, this);
    sldSpeed->setObjectName("sldSpeed");
    sldSpeed->setRange(DrumSpeedMin, DrumSpeedMax);
    sldSpeed->setValue(DrumSpeedStart);
    sldSpeed->setSingleStep(1);
    sldSpeed->setPageStep(1);
    sldSpeed->setGeometry(120, second, 280, 20);
    connect(sldSpeed, &QSlider::valueChanged, this,
            [this](int value) { machine_->SetSpeed(value); });

    Command3 = new QToolButton(this);
    Command3->setObjectName("Command3");
    Command3->setToolTip("Open a Song");
    Command3->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    Command3->setGeometry(width - 200, second - 4, 32, 28);
    connect(Command3, &QToolButton::clicked, this, [this] { Command3_Click(); });
    Command2 = new QToolButton(this);
    Command2->setObjectName("Command2");
    Command2->setToolTip("Save this Song");
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command2->setGeometry(width - 164, second - 4, 32, 28);
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    Command1 = new QPushButton(PlayText, this);
    Command1->setObjectName("Command1");
    SetDefaultButton(Command1);
    Command1->setGeometry(width - 120, second - 4, 108, 28);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmDrumMachine::LoadLanguage() {
    PlayText = "Play";
    StopText = "Stop";
    ApplyLanguageBlock(210, 8, [this](int line, const QString& text) {
        switch (line) {
        case 210:
            setWindowTitle("Quillfret - " + text);
            Label8->setText(text);
            break;
        case 211:
            Label3->setText(text);
            break;
        case 212:
            Label4->setText(text);
            break;
        case 213:
            Label1->setText(text);
            break;
        case 214:
            Label2->setText(text);
            break;
        case 215:
            chkPlayAll->setText(text);
            break;
        case 216:
            PlayText = text;
            break;
        case 217:
            StopText = text;
            Command1->setText(PlayText);
            break;
        }
    });
}

void frmDrumMachine::ShowState() {
    const bool playing = machine_->Playing();
    Command1->setText(playing ? StopText : PlayText);
    // The casts give the list one element type, which the loop needs to deduce it. The step
    // buttons, the speed slider and Command1 are not in it, so they stay usable during playback.
    for (QWidget* w : {static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(chkPlayAll), static_cast<QWidget*>(sldPattern),
                       static_cast<QWidget*>(Text1)})
        w->setEnabled(!playing);
    for (int r = 0; r < DrumRows; ++r) {
        lstInstrument[r]->setEnabled(!playing);
        sldVolume[r]->setEnabled(!playing);
    }
}

void frmDrumMachine::ShowPattern() {
    Command1->setText(machine_->Playing() ? StopText : PlayText);
    const QString number = QString::number(machine_->Pattern());
    // The slider is not set here. A new text runs Text1_Change, which moves sldPattern, so when
    // the machine goes from pattern 2 to 3 the box and then the slider follow. Equal text is left
    // alone because setText would move the cursor and drop the selection.
    if (Text1->text() != number)
        Text1->setText(number);
    for (int i = 0; i < StepsPerPattern; ++i)
        for (int r = 0; r < DrumRows; ++r)
            cmdTrack[r][i]->SetColour(machine_->ButtonOn(r, i) ? StepOn : StepOff);
}

void frmDrumMachine::ShowRow(int row) {
    filling_ = true;
    const int index = machine_->DrumIndex(row);
    drumBoxes[row]->ShowListIndex(index);
    // A changed value runs the slider's handler, which gives the machine back the volume just read
    // from it.
    sldVolume[row]->setValue(machine_->Volume(row));
    filling_ = false;
}

// The machine's ToggleStep takes the step first, while ButtonOn and cmdTrack take the row first.
// All are plain ints, so the compiler does not notice a swap. The colour is read back from the
// machine and not worked out here.
void frmDrumMachine::ToggleStep(int button, int row) {
    machine_->ToggleStep(button, row);
    cmdTrack[row][button]->SetColour(machine_->ButtonOn(row, button) ? StepOn : StepOff);
}

void frmDrumMachine::sldPattern_Change() {
    machine_->SetPattern(sldPattern->value());
}

// Accepts a number from 0 to DrumPatterns - 1 and moves the slider to it, which selects the
// pattern. Anything else is replaced by the slider's value: with the slider on 5, text that gives
// no such number turns back into 5.
void frmDrumMachine::Text1_Change() {
    if (filling_)
        return;
    filling_ = true; // setText below runs this handler again
    if (const auto pattern = ReadWholeNumber(Text1->text(), 0, DrumPatterns - 1)) {
        // Cleared before this early return; left set, it would make the handler ignore every later
        // edit.
        filling_ = false;
        sldPattern->setValue(*pattern);
        return;
    }
    Text1->setText(QString::number(sldPattern->value()));
    filling_ = false;
}

void frmDrumMachine::Command1_Click() {
    machine_->Command1_Click();
}

void frmDrumMachine::Command2_Click() {
    if (!CommonDialog1.ShowSave())
        return;
    const Outcome saved = SaveDrumPattern(CommonDialog1.FileName.toStdString(), *machine_);
    // The rows are shown again from the machine whether or not the save worked, and before the
    // message box holds things up.
    for (int r = 0; r < DrumRows; ++r)
        ShowRow(r);
    if (!saved)
        MsgBox("The pattern file could not be saved.\n\n" + saved.error, vbExclamation);
}

void frmDrumMachine::Command3_Click() {
    if (!CommonDialog1.ShowOpen())
        return;
    // A file that could not be opened leaves the window as it was, without a message. Any other
    // result goes on to show the machine's rows and speed.
    if (OpenDrumPattern(CommonDialog1.FileName.toStdString(), *machine_) == PatternRead::NotOpened)
        return;
    for (int r = 0; r < DrumRows; ++r)
        ShowRow(r);
    // The machine already has this speed, so the slider must not send it back. A speed beyond the
    // slider's range would show at its end while the machine keeps its own value. The block lasts
    // until the method returns.
    const QSignalBlocker quiet(sldSpeed);
    sldSpeed->setValue(machine_->Speed());
}

void frmDrumMachine::Form_Unload() {
    // The timer goes with the window, and nothing may go on sounding.
    machine_->Stop();
}

void ShowDrumMachine(MainHost& host) {
    // With no timer factory passed, the window uses its own timers. It lives on the stack, so its
    // destructor has stopped the machine before this function returns.
    frmDrumMachine window(host.Midi(), nullptr, host.Window());
    window.exec();
}
