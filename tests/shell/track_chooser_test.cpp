// The track chooser, the staff scroll bar and the note-length buttons on the real main window.
#include "platform/program_folder.h"
#include "platform/vb_list.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Drives a real main window over a recording MIDI provider and checks the score document, the
// widgets and the messages sent. SetUp gives each test a new window with two tracks, on programs
// 24 and 33, and a grid of 32 columns. The tests act through mouse clicks or by calling handlers
// directly, then read the state back from main->doc. Those that count program changes clear the
// recorder first, so that only their own action counts.
class TrackChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(std::filesystem::path(dir.path().toStdString()));
        QFile names(dir.filePath("genmidi.txt"));
        ASSERT_TRUE(names.open(QIODevice::WriteOnly));
        for (int i = 0; i < 128; ++i)
            names.write(QByteArray("Program ") + QByteArray::number(i) + "\r\n");
        names.close();
        auto provider = std::make_unique<RecordingMidiProvider>(1);
        // The pointer is taken before the provider moves into the window; recorder does not own
        // it, so use it only while main lives.
        recorder = provider.get();
        main = std::make_unique<frmMain>(std::move(provider));
        main->MakeNewDocument();
        main->Midi().MidiOpen(0);
        ScoreDocument& d = main->doc;
        d.TotalTracks = 2;
        d.TrackIsInstrument.Redim(3);
        d.TrackIsInstrument.Set(1, true);
        d.ResizeScoreArrays(32, 12);
        d.TrackNames = {"Untitled Track", "Bass"};
        d.TrackInstruments = {"24", "33"};
        d.TrackVolumes = {"100", "100"};
        d.strClickToChange = "(click to change)";
    }
    int ProgramChanges() const {
        int n = 0;
        for (const MidiMessage& m : recorder->Messages())
            n += (m.status & 0xF0) == 0xC0;
        return n;
    }
    QTemporaryDir dir;
    RecordingMidiProvider* recorder = nullptr;
    std::unique_ptr<frmMain> main;
};
} // namespace

TEST_F(TrackChooserTest, PickingATrackSwitchesAndClosesTheChooser) {
    main->show();
    main->StatusBar1_PanelClick(1);
    ASSERT_TRUE(main->picTrackChooser->isVisible());
    EXPECT_EQ(main->Layout.picTrackChooser.Top, main->ScaleHeight() - 209 - 16);
    QListWidget* list = main->TrackNames->Widget();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);

    auto percussion = std::make_unique<QWidget>();
    main->RegisterWindow("frmPercussion", percussion.get());
    percussion->show();
    recorder->events.clear();
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(main->doc.CurrentTrack, 2);
    EXPECT_EQ(ProgramChanges(), 1); // the new track's program, sent once
    EXPECT_EQ(main->doc.TrackInstruments, QStringList({"24", "33"}));
    EXPECT_FALSE(main->picTrackChooser->isVisible());
    EXPECT_FALSE(percussion->isVisible());
    EXPECT_EQ(main->StatusBar1Panel[0]->text(), "Bass (click to change)");

    // The item that is already selected, clicked again: one more switch, not two.
    main->mnuChoose_Click();
    recorder->events.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(ProgramChanges(), 1);
    EXPECT_FALSE(main->picTrackChooser->isVisible());
}

TEST_F(TrackChooserTest, ABadProgramSendsNothingButStillSwitches) {
    // Text that is no number, the values just outside 0 to 127, and a fraction.
    for (const QString bad : {"", "x", "-1", "128", "1.5"}) {
        // The pass before ended on track 2; without this reset the check for a switch would prove
        // nothing.
        main->doc.CurrentTrack = 1;
        main->doc.TrackInstruments = {"24", bad};
        recorder->events.clear();
        main->TrackNamesListIndex = 1;
        main->TrackNames_Click();
        EXPECT_EQ(main->doc.CurrentTrack, 2) << bad.toStdString();
        EXPECT_EQ(ProgramChanges(), 0) << bad.toStdString();
        EXPECT_EQ(main->doc.TrackInstruments.value(1), bad);
    }
}

TEST_F(TrackChooserTest, ScrollBarMovesTheViewAndKeepsTheCursorRow) {
    ScoreDocument& d = main->doc;
    d.TotalStaves = 10;
    d.ResizeScoreArrays(320, 12);
    main->refreshdrawing();
    const int V = main->VisibleStaffs;
    ASSERT_GE(V, 1);
    d.CurrentStaff = 1; // the top row, whatever fits in the offscreen window
    main->VScroll1->SetValue(2);
    EXPECT_EQ(d.TopStaff, 1);
    // The bar counts from 1, so value 2 puts staff 1 on top; the cursor moves along, from 1 to 2.
    EXPECT_EQ(d.CurrentStaff, 2);
    // Left off the top row: the intermediate staff 0 is redrawn without a fault.
    d.CurrentStaff = 1;
    main->VScroll1->SetValue(1);
    EXPECT_EQ(d.TopStaff, 0);
    EXPECT_EQ(d.CurrentStaff, 0);
}

TEST_F(TrackChooserTest, NoteLengthButtonRedrawsOnlyWithALaterNote) {
    ScoreDocument& d = main->doc;
    main->Toolbar1_ButtonClick("halfnote");
    EXPECT_EQ(d.NoteGrid.Get(8, 0), "");
    d.NoteGrid.Set(7, 0, "3");
    main->Toolbar1_ButtonClick("eighthnote");
    // An eighth note puts the next note 2 columns on, so the one at column 7 moves to column 2 and
    // leaves 7 empty.
    EXPECT_EQ(d.NoteGrid.Get(2, 0), "3");
    EXPECT_EQ(d.NoteGrid.Get(7, 0), "");
}
