#include "tools/scales/frm_tuning_manager.h"

#include "fake_host.h"
#include "scales_fixture.h"
#include "support/list_events.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {
class TuningWindowTest : public ProgramFolderTest {
protected:
    void TearDown() override {
        delete host.LoadedWindow(frmTuningManager::WindowName);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    void WriteLanguage(int lines) {
        QByteArray bytes;
        for (int n = 1; n <= lines; ++n)
            bytes += "L" + QByteArray::number(n) + "\r\n";
        Write(In("lang.qfl"), bytes);
    }
    int ProgramChanges() const {
        int count = 0;
        for (const auto& m : host.midi.Messages())
            count += m == MidiMessage{0xCE, 24, 0};
        return count;
    }
    ManualTimerClock clock; // for a window the test makes itself
    FakeHost host;
};
} // namespace

TEST_F(TuningWindowTest, ReadingTheNameTableMakesTheWindowHidden) {
    EXPECT_EQ(TrackTuningText(host, 1), "E A D G B E");
    EXPECT_EQ(ProgramChanges(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(In("Tunings")));
    auto* window = qobject_cast<frmTuningManager*>(host.LoadedWindow("frmTuningManager"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    // The hidden window lives on: the next read makes nothing new.
    host.doc.TrackTuning.Set(5, 11);
    EXPECT_EQ(TrackTuningText(host, 1), "-D A D G B E");
    EXPECT_EQ(ProgramChanges(), 1);
    EXPECT_EQ(&TuningNameTable(host), window);

    // A track whose tuning was never set names nothing, and nothing fails.
    host.doc.ResizeScoreArrays(host.doc.FileDataXSize, 12);
    EXPECT_EQ(TrackTuningText(host, 2), "? ? ? ? ? ?");
}

TEST_F(TuningWindowTest, AssignGivesTheTrackItsTuningAndEndsTheWindow) {
    frmTuningManager& window = TuningNameTable(host);
    window.show();
    ChooseComboEntry(window.Combo1, 5); // Open D (DADF#AD)
    EXPECT_EQ(window.stringBoxes[3]->currentText(), "-F#");
    // Typed, not chosen: the text counts as it stands, in its own letter case.
    const auto type = [&](int s, const char* text) {
        window.stringBoxes[s]->lineEdit()->selectAll();
        QTest::keyClicks(window.stringBoxes[s]->lineEdit(), text);
        QTest::keyClick(window.stringBoxes[s], Qt::Key_Tab);
    };
    type(0, "+G");
    type(5, "-d");
    EXPECT_EQ(window.stringBoxes[5]->currentText(), "-d");
    host.midi.Clear();
    window.Command3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const int rows[] = {13, 11, 12, 13, 13, 16}; // row 0 (high E) to row 5 (low E)
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(host.doc.TrackTuning.Get(row), rows[row]) << row;
    EXPECT_EQ(host.midi.Messages(), SwitchOffMessages());
    EXPECT_EQ(host.LoadedWindow("frmTuningManager"), nullptr);

    // The next read makes the window anew, with its load work.
    EXPECT_EQ(TrackTuningText(host, 1), "+G A D -F# -A E");
    EXPECT_EQ(ProgramChanges(), 1);
}

TEST_F(TuningWindowTest, TypedTextIsWhatSaveTheTunerAndAssignUse) {
    host.midi.Watch(clock);
    auto* window = new frmTuningManager(host.midi.out, &clock);
    host.RegisterWindow(frmTuningManager::WindowName, window);
    window->show();
    ChooseComboEntry(window->Combo1, 1); // Dropped D (DADGBE): "-D" on TuningL
    QTest::mouseClick(window->tunerButtons[0], Qt::LeftButton);
    clock.Advance(1500);

    QLineEdit* low = window->stringBoxes[0]->lineEdit();
    low->selectAll();
    QTest::keyClicks(low, "+A");
    EXPECT_EQ(window->stringLists[0]->ListIndex(), -1);
    EXPECT_EQ(window->Combo1->currentText(), "(custom tuning)");
    clock.Advance(1000); // the running tuner keeps its pace and takes the typed pitch

    window->txtNAME->selectAll();
    QTest::keyClicks(window->txtNAME, "mine");
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(Bytes(In("Tunings/mine")), "RMMMMM\r\n");
    EXPECT_EQ(window->stringBoxes[0]->currentText(), "+A");
    EXPECT_EQ(window->stringLists[0]->ListIndex(), 17);
    clock.Advance(1000); // the save's selection restarted the tuner on the same pitch

    std::vector<int> keys;
    for (const auto& note : host.midi.notes)
        keys.push_back(note.note);
    EXPECT_EQ(keys, (std::vector<int>{38, 45, 45}));

    QTest::mouseClick(window->Command3, Qt::LeftButton);
    EXPECT_EQ(host.doc.TrackTuning.Get(5), 18);
}

TEST_F(TuningWindowTest, ControlsShowTheTunersState) {
    frmTuningManager& window = TuningNameTable(host);
    EXPECT_EQ(window.stringBoxes[5]->currentText(), "E");
    EXPECT_EQ(window.stringBoxes[5]->currentIndex(), -1);
    EXPECT_EQ(window.List(1).value(1), "-A#");

    window.TunerButton_Click(0);
    EXPECT_TRUE(window.tunerButtons[0]->property("marked").toBool());
    EXPECT_FALSE(window.Picture1->isEnabled());
    EXPECT_EQ(window.stringBoxes[0]->currentIndex(), 12);

    window.StringBox_Click(3, 10); // a string change stops the tuner
    EXPECT_FALSE(window.tunerButtons[0]->property("marked").toBool());
    EXPECT_TRUE(window.Picture1->isEnabled());
    EXPECT_EQ(window.Combo1->currentText(), "(custom tuning)");

    window.Picture1_Click();
    EXPECT_TRUE(window.Picture1->property("marked").toBool());
    for (auto* button : window.tunerButtons)
        EXPECT_FALSE(button->isEnabled());
    host.midi.Clear();
    window.close();
    EXPECT_EQ(host.midi.Messages(), SwitchOffMessages());
}

TEST_F(TuningWindowTest, TuningFilesComeAndGoThroughTheList) {
    answer = vbYes;
    frmTuningManager& window = TuningNameTable(host);
    EXPECT_EQ(window.lstTunings->count(), 0);
    window.Combo1_Click(13); // Open G (DGDGBD)
    window.txtNAME->setText("mine");
    window.Command1_Click();
    ASSERT_EQ(window.lstTunings->count(), 1);
    EXPECT_EQ(Bytes(In("Tunings/mine")), "KKMMMK\r\n");

    window.show();
    ChooseComboEntry(window.Combo1, 0);
    ClickListItem(window.lstTunings, 0); // clicking the name loads it
    EXPECT_EQ(window.stringBoxes[0]->currentText(), "-D");
    EXPECT_EQ(window.Combo1->currentText(), "(custom tuning)");
    // Tabbing through the window loads nothing; clicking the name again after an edit does.
    ChooseComboEntry(window.stringBoxes[0], 12);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window.stringBoxes[0]->currentText(), "E");
    ClickListItem(window.lstTunings, 0);
    EXPECT_EQ(window.stringBoxes[0]->currentText(), "-D");

    window.Command2_Click();
    EXPECT_EQ(window.lstTunings->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(In("Tunings/mine")));
}

TEST_F(TuningWindowTest, AShortLanguageFileSetsOnlyTheLinesItHas) {
    WriteLanguage(305);
    frmTuningManager& window = TuningNameTable(host);
    EXPECT_EQ(window.windowTitle(), "Quillfret - L303");
    EXPECT_EQ(window.Label2->text(), "L304");
    EXPECT_EQ(window.Frame1->title(), "L305");
    EXPECT_EQ(window.Label3->text(), "Saved User Tunings:");
    EXPECT_EQ(window.txtNAME->text(), "(New Tuning)");
    EXPECT_EQ(window.Command3->text(), "Assign This Tuning to Active Track");
    EXPECT_EQ(window.Logic().messages.strSaveFailed, "");
}

TEST_F(TuningWindowTest, AFullLanguageFileSetsCaptionsAndMessages) {
    WriteLanguage(320);
    frmTuningManager& window = TuningNameTable(host);
    EXPECT_EQ(window.txtNAME->text(), "L308");
    EXPECT_EQ(window.Command3->text(), "L309");
    const TuningMessages& m = window.Logic().messages;
    EXPECT_EQ(m.strLoadFailedStart, "L310");
    EXPECT_EQ(m.strDeleteTuningQuestion, "L315");
}
