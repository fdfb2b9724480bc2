/*
 * Tests the drum machine window on top of the sequencer: its controls must follow the machine's
 * state, and clicks, typing and dialogs must reach the machine. Sound goes to a recorder and time
 * stands still until a test advances the clock. The fixture supplies the file dialog's answer
 * through dialogAnswer and collects the dialogs and message boxes that appear. Buttons are
 * addressed as cmdTrack[row][step], where step counts within the pattern on show.
 */
#include "tools/practice/frm_drum_machine.h"

#include "tools/practice/drum_pattern_file.h"
#include "support/list_events.h"
#include "window_test_support.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct DrumMachineWindow : WindowFixture {
    // The windows get the rig's midi and a pointer to its clock, so the rig has to outlive them;
    // as local objects of the tests they are gone before it.
    SoundRig rig;
    std::unique_ptr<frmDrumMachine> Open() {
        return std::make_unique<frmDrumMachine>(rig.midi, &rig.clock);
    }
    // The colour of a step that is switched on; a step that is off is white.
    static const QColor On;
};
const QColor DrumMachineWindow::On(18, 55, 143);
} // namespace

TEST_F(DrumMachineWindow, OpensWithTheDesignedTextsAndTheKit) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Quillfret - Drum Machine");
    EXPECT_EQ(w->Command1->text(), "Play");
    EXPECT_EQ(w->lstInstrument[0]->currentText(), "Acoustic Bass Drum");
    EXPECT_EQ(w->lstInstrument[15]->currentText(), "High Tom");
    EXPECT_EQ(w->lstInstrument[0]->count(), 46);
    EXPECT_EQ(w->sldVolume[7]->value(), 100);
    EXPECT_EQ(w->Text1->text(), "0");
    EXPECT_EQ(w->sldSpeed->value(), 480);
    EXPECT_EQ(w->Command2->toolTip(), "Save this Song");
    EXPECT_EQ(w->Command3->toolTip(), "Open a Song");
    EXPECT_EQ(w->cmdTrack[9][0]->objectName(), "cmdtrack9_0");
    EXPECT_EQ(w->cmdTrack[3][3]->Colour(), QColor(Qt::white));

    // Written after the first window was opened, so that one shows the built-in texts and the next
    // one the translated ones. The file reaches just far enough for the Play text, which leaves
    // Stop untranslated.
    WriteLanguage(216);
    auto translated = Open();
    EXPECT_EQ(translated->windowTitle(), "Quillfret - L210");
    EXPECT_EQ(translated->Label8->text(), "L210");
    EXPECT_EQ(translated->chkPlayAll->text(), "L215");
    EXPECT_EQ(translated->PlayText, "L216");
    EXPECT_EQ(translated->StopText, "Stop");         // the file ends before line 217
    EXPECT_EQ(translated->Command1->text(), "L216"); // always one of its two texts
}

TEST_F(DrumMachineWindow, ThePatternBoxFollowsTheSliderAndPutsItBackForBadText) {
    auto w = Open();
    w->cmdTrack[1][2]->click();
    EXPECT_EQ(w->cmdTrack[1][2]->Colour(), On);
    // The order matters: after "42", the refused entries expect the 42 still in force. A fraction
    // is accepted and gives 4, and the box is then rewritten as "4". The last entry returns to
    // pattern 0 for the colour check below.
    const std::pair<const char*, int> table[] = {{"42", 42}, {"x", 42},  {"-5", 42}, {"", 42},
                                                 {"4.5", 4}, {"99", 99}, {"0", 0}};
    for (auto [typed, pattern] : table) {
        w->Text1->setText(typed);
        EXPECT_EQ(w->sldPattern->value(), pattern) << typed;
        EXPECT_EQ(w->Text1->text(), QString::number(pattern)) << typed;
    }
    EXPECT_EQ(w->cmdTrack[1][2]->Colour(), On); // pattern 0 drawn again from the grid
    w->sldPattern->setValue(7);
    EXPECT_EQ(w->Text1->text(), "7");
    // The same button now stands for step 2 of pattern 7, that is step 7 * 16 + 2 = 114, which is
    // empty.
    EXPECT_EQ(w->cmdTrack[1][2]->Colour(), QColor(Qt::white));
}

TEST_F(DrumMachineWindow, PlayLocksTheSettingsAndCloseStopsTheSound) {
    auto w = Open();
    w->cmdTrack[0][0]->click();
    w->Command1->click();
    EXPECT_EQ(w->Command1->text(), "Stop");
    for (QWidget* locked :
         {static_cast<QWidget*>(w->Command2), static_cast<QWidget*>(w->Command3),
          static_cast<QWidget*>(w->chkPlayAll), static_cast<QWidget*>(w->sldPattern),
          static_cast<QWidget*>(w->Text1), static_cast<QWidget*>(w->lstInstrument[4]),
          static_cast<QWidget*>(w->sldVolume[4])})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    // Speed and the step buttons stay usable, so a pattern can be changed while it plays.
    EXPECT_TRUE(w->sldSpeed->isEnabled());
    EXPECT_TRUE(w->cmdTrack[0][1]->isEnabled());
    // Sixteen steps of 125 ms, once through the pattern, so the single step that is on sounds
    // once.
    rig.clock.Advance(125 * 16);
    EXPECT_EQ(rig.recorder->NotesOn(0x99).size(), 1u);

    rig.recorder->log.clear();
    w->close();
    EXPECT_EQ(rig.recorder->Messages(), SwitchOff(DrumChannel));
    // Ten seconds later there is still nothing beyond the switch-off messages, so closing has
    // stopped the timer as well as the notes.
    rig.clock.Advance(10000);
    EXPECT_EQ(rig.recorder->Messages().size(), SwitchOff(DrumChannel).size());
}

TEST_F(DrumMachineWindow, ATypedOverDrumBoxGetsItsRowsDrumAtTheNextStep) {
    auto w = Open();
    w->show();
    // A drum's name typed in another case, then Tab: still no drum chosen.
    QComboBox* box = w->lstInstrument[3];
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "high wood block");
    QTest::keyClick(box, Qt::Key_Tab);
    // Only an exact name counts as a choice; the typed text stays in the box while the machine
    // holds -1 for the row.
    EXPECT_EQ(w->Machine().DrumIndex(3), -1);
    EXPECT_EQ(box->currentText(), "high wood block");
    w->cmdTrack[3][0]->click();
    w->Command1_Click();
    // The first step comes 125 ms after the start. Row 3 then gets index 3 back, which sounds as
    // note 35 + 3 = 38 and puts the drum's name in the box.
    rig.clock.Advance(125);
    EXPECT_EQ(w->lstInstrument[3]->currentText(), "Acoustic Snare");
    EXPECT_EQ(rig.recorder->NotesOn(0x99), (std::vector<std::pair<long long, int>>{{125, 38}}));
}

TEST_F(DrumMachineWindow, SavesAndOpensPatternFilesThroughItsDialog) {
    auto w = Open();
    w->show();
    ChooseComboEntry(w->lstInstrument[2], 40);
    EXPECT_EQ(w->Machine().DrumIndex(2), 40);
    w->sldVolume[2]->setValue(77);
    w->sldSpeed->setValue(960);
    w->cmdTrack[2][5]->click();
    // Given without an extension; the file checked below shows that ".qfd" is added.
    dialogAnswer = Path(root / "song");
    w->Command2_Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Save);
    EXPECT_EQ(dialogs[0].filter, "Quillfret Drum Sequences|*.qfd");
    ASSERT_TRUE(std::filesystem::exists(root / "song.qfd"));
    EXPECT_TRUE(asked.empty());

    auto fresh = Open();
    // Moves the new window off pattern 0 before opening, to show that a file changes the grid but
    // not the pattern on show. The saved step belongs to pattern 0 and appears once that is chosen
    // again.
    fresh->Text1->setText("3");
    dialogAnswer = Path(root / "song.qfd");
    fresh->Command3_Click();
    EXPECT_EQ(fresh->lstInstrument[2]->currentText(), "High Wood Block");
    EXPECT_EQ(fresh->sldVolume[2]->value(), 77);
    EXPECT_EQ(fresh->sldSpeed->value(), 960);
    EXPECT_EQ(fresh->Machine().TimerInterval(), 62);
    EXPECT_EQ(fresh->Text1->text(), "3"); // the pattern on show stays
    fresh->Text1->setText("0");
    EXPECT_EQ(fresh->cmdTrack[2][5]->Colour(), On);

    // An empty answer stands for a dialog that was cancelled.
    dialogAnswer.reset();
    fresh->Command3_Click(); // cancelled: nothing changes
    EXPECT_EQ(fresh->sldVolume[2]->value(), 77);
}

TEST_F(DrumMachineWindow, AFailedSaveIsReportedAndLeavesNoFile) {
    auto w = Open();
    dialogAnswer = Path(root / "missing folder" / "song.qfd");
    w->Command2_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].prompt.startsWith("The pattern file could not be saved."));
    // Masked, because buttons may combine the icon with other flags.
    EXPECT_EQ(asked[0].buttons & vbExclamation, vbExclamation);
    // The failed save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(root / "missing folder"));
}
