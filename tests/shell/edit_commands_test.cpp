/*
 * Runs the main window's commands for staves, notes and tracks and checks the document, the
 * questions asked, the MIDI program changes sent and the text that Save would write. The fixture
 * points the program folder at a temporary directory, installs an answerer that logs each question
 * and returns `answer`, and then creates an EditMain. That window records MIDI messages and the
 * keys passed to the editor instead of acting on them. Tests set `answer` before a command, and
 * call ProgramsSent or clear `questions` to drop what the preparation produced.
 */
#include "document/frm_track_properties.h"
#include "document/qf3_format.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "shell/frm_main.h"
#include "support/wait_until.h"
#include "support/when_modal.h"

#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace {
using Keys = std::vector<std::pair<int, int>>;

struct Question {
    QString prompt;
    int buttons;
};

// A main window on a recording MIDI provider with a new document; it records the keys that reach
// the editor's key handler, and every question is answered by `answer`.
class EditMain : public frmMain {
public:
    // The question texts are set by hand because the fixture writes no language file. They are
    // plain markers that the tests look for in the prompts.
    EditMain() : frmMain(std::make_unique<RecordingMidiProvider>(1)) {
        Midi().MidiOpen(0);
        MakeNewDocument();
        strPercussionQuestion = "Percussion?";
        strDeleteTrackQuestion = "Delete the track";
        strCannotDeleteOnlyTrack = "Only track.";
        strClearOnlyStaffQuestion = "Clear the only staff?";
    }
    // Replaces the editor's handler without calling it, so forwarded keys change nothing in the
    // document. What the tests see there was done by the command itself.
    void picDocument_KeyDown(int keyCode, int shift) override { keys.push_back({keyCode, shift}); }
    std::vector<std::pair<int, int>> keys;

    std::vector<MidiMessage> Sent() {
        // The cast holds because the constructor passed in a provider of this very type.
        return static_cast<RecordingMidiProvider&>(Midi().Provider()).Messages();
    }
    // Program changes on channel 0 since the last call, each with the bank select before it.
    std::vector<int> ProgramsSent() {
        // Looks at messages from seen_ onwards, then moves seen_ to the end. A second call with
        // nothing sent in between returns an empty list, which is how the tests discard earlier
        // traffic.
        std::vector<int> programs;
        const auto all = Sent();
        for (size_t i = seen_; i < all.size(); ++i) {
            if (all[i].status == 0xC0) {
                EXPECT_GT(i, 0u);
                // The message just before a program change has to be controller 0 on the same
                // channel, the bank select.
                EXPECT_EQ(all[i - 1].status, 0xB0);
                EXPECT_EQ(all[i - 1].data1, 0);
                programs.push_back(all[i].data1);
            }
        }
        seen_ = all.size();
        return programs;
    }

private:
    size_t seen_ = 0;
};

// The lines of the document as Save writes them.
QStringList SavedLines(const ScoreDocument& doc) {
    // Line numbers used on the result count from 0, so lines[6] is the seventh line of the file.
    QByteArray bytes;
    EXPECT_TRUE(WriteQf3(doc, &bytes).ok);
    return QString::fromLatin1(bytes).split("\r\n");
}

class EditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(std::filesystem::path(dir.path().toStdString()));
        std::ofstream names(dir.filePath("genmidi.txt").toStdString());
        // Line i names program i, so a track with instrument 24 shows "Program 24".
        for (int i = 0; i < 128; ++i)
            names << "Program " << i << "\r\n";
        // The answerer reads `answer` when the question comes, so a test can change it between two
        // commands.
        SetMsgBoxAnswerer([this](const QString& prompt, int buttons, const QString& title) {
            EXPECT_EQ(title, "Quillfret for Windows");
            questions.push_back({prompt, buttons});
            return answer;
        });
        main = std::make_unique<EditMain>();
        main->ProgramsSent();
    }
    void TearDown() override { main.reset(); }
    // Runs `action` on the modal window that the next command opens, then closes it with Done.
    void OnNextTrackProperties(std::function<void(frmTrackProperties&)> action) {
        // Has to be called before the command, which does not return until its modal window
        // closes. The action is captured by value because it runs after this function has
        // returned.
        WhenModal<frmTrackProperties>([action](frmTrackProperties* w) {
            action(*w);
            w->Command3_Click();
        });
    }

    QTemporaryDir dir;
    std::vector<Question> questions;
    int answer = vbNo;
    std::unique_ptr<EditMain> main;
};
} // namespace

TEST_F(EditCommandsTest, DeleteStaffAsksOnlyForTheOnlyStaff) {
    ScoreDocument& doc = main->doc;
    doc.NoteGrid.Set(4, 0, "3");
    main->mnuDeleteBar_Click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].prompt, "Clear the only staff?");
    EXPECT_EQ(questions[0].buttons, vbYesNo | vbInformation);
    // The answer was still vbNo, the fixture's default, so the note has to survive the first
    // attempt.
    EXPECT_EQ(doc.NoteGrid.Get(4, 0), "3");
    answer = vbYes;
    main->mnuDeleteBar_Click();
    EXPECT_EQ(doc.NoteGrid.Get(4, 0), "");
    EXPECT_EQ(doc.TotalStaves, 1);

    // Three staves, cursor on staff 3 column 5: the left arrow goes to the editor six times.
    doc.AppendStaff();
    doc.AppendStaff();
    doc.CurrentStaff = 3;
    doc.CurrentNoteNumber = 5;
    doc.StringNumber = 2;
    main->mnuDeleteBar_Click();
    // Still two questions: with three staves the delete goes ahead without asking.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.CurrentStaff, 2);
    EXPECT_EQ(doc.CurrentNoteNumber, 31);
    EXPECT_EQ(doc.StringNumber, 2);
    // Key 37 is the left arrow. Five steps lead from column 5 to column 0 and the sixth to column
    // 31 of the staff before, which is the position checked above.
    EXPECT_EQ(main->keys, Keys(6, {37, 0}));
}

TEST_F(EditCommandsTest, InsertOnAllTracksEndsWithTheRemoveBarKey) {
    // The mark in column 0 has to move one column right, leaving column 0 empty.
    main->doc.BarMarks.Set(0, ".");
    main->mnuEditInsertNoteOnAllTracks_Click();
    EXPECT_EQ(main->doc.BarMarks.Get(1), ".");
    EXPECT_EQ(main->doc.BarMarks.Get(0), "");
    EXPECT_EQ(main->keys, Keys({{85, 0}}));
}

// In a document that holds the most staves there can be, with its last column in use, both
// inserts through their keys say why nothing was inserted, in the language file's words, and
// change nothing.
TEST_F(EditCommandsTest, AnInsertThatNeedsOneStaffTooManySaysWhy) {
    // The window already exists when this file is written, so the message shows that the words are
    // read from it later than construction.
    std::ofstream(dir.filePath("lang.qfl").toStdString(), std::ios::binary)
        << std::ifstream(QF_SOURCE_DIR "/data/languages/Italiano", std::ios::binary).rdbuf();
    ScoreDocument& doc = main->doc;
    // A staff takes 32 columns, so the 1023 staves named in the message need 32736.
    ASSERT_TRUE(doc.ResizeScoreArrays(ScoreDocument::MaxStaves * 32, doc.FileDataYSize));
    doc.TotalStaves = ScoreDocument::MaxStaves;
    doc.NoteGrid.Set(doc.FileDataXSize - 1, 0, "7");
    // A witness in the middle: an insert that went ahead could shift this note away from column 3.
    doc.NoteGrid.Set(3, 0, "5");
    main->show();
    main->activateWindow();
    // Qt delivers shortcuts only in the active window, so the keys have to wait for activation.
    ASSERT_TRUE(WaitActive(main.get()));
    for (const Qt::Key key : {Qt::Key_F7, Qt::Key_F8})
        QTest::keyClick(main.get(), key, Qt::ShiftModifier);
    const QString why = QString::fromUtf8("Non è possibile inserire una nota: il documento ha già "
                                          "1023 pentagrammi, il massimo consentito, e la sua "
                                          "ultima colonna è occupata.");
    ASSERT_EQ(questions.size(), 2u);
    for (const Question& q : questions) {
        EXPECT_EQ(q.prompt, why);
        EXPECT_EQ(q.buttons, vbExclamation);
    }
    EXPECT_EQ(doc.TotalStaves, ScoreDocument::MaxStaves);
    EXPECT_EQ(doc.NoteGrid.Get(3, 0), "5");
    EXPECT_TRUE(main->keys.empty());
}

TEST_F(EditCommandsTest, AddTrackAsksFirstThenSelectsTheCompleteTrack) {
    for (int a : {vbNo, vbYes}) {
        answer = a;
        main->MakeNewDocument();
        main->ProgramsSent();
        questions.clear();
        main->AddTrack_Click();
        ScoreDocument& doc = main->doc;
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].prompt, "Percussion?");
        EXPECT_EQ(questions[0].buttons, vbYesNo | vbQuestion);
        EXPECT_EQ(doc.TotalTracks, 2);
        EXPECT_EQ(doc.CurrentTrack, 2);
        EXPECT_EQ(main->TrackNamesListIndex, 1);
        // Track arrays count from 0 while CurrentTrack counts from 1, so track 2 is entry 1 here.
        // The tuning array has six entries per track, which puts track 2 at 6 to 11.
        EXPECT_EQ(doc.TrackIsInstrument.Get(1), a == vbNo);
        EXPECT_EQ(doc.TrackTuning.Get(11), 13);
        EXPECT_FALSE(doc.holdTrackInstrument);
        EXPECT_EQ(doc.TrackInstruments.value(1), "24"); // the switch wrote nothing back
        const std::vector<int> programs = main->ProgramsSent();
        ASSERT_FALSE(programs.empty());
        for (int p : programs)
            EXPECT_EQ(p, 24);
        EXPECT_EQ(main->StatusBar1Panel[0]->text(), "Untitled Track " + doc.strClickToChange);

        const QStringList lines = SavedLines(doc);
        EXPECT_EQ(lines[6], " 2 ");
        EXPECT_EQ(lines.mid(14, 4),
                  QStringList({"Untitled Track", "127", a == vbNo ? "True" : "False", "24"}));
        EXPECT_EQ(lines.mid(18, 12), QStringList(12, " 13 "));
    }
}

TEST_F(EditCommandsTest, DeleteTrackAsksWithTheNameAndMakesTrackOneCurrent) {
    const QStringList before = SavedLines(main->doc);
    main->mnuKillTrack_Click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].prompt, "Only track.");
    EXPECT_EQ(questions[0].buttons, vbOKOnly | vbInformation);
    EXPECT_EQ(SavedLines(main->doc), before);

    main->AddTrack_Click();
    main->AddTrack_Click();
    ScoreDocument& doc = main->doc;
    doc.TrackNames = {"A", "B", "C"};
    doc.TrackInstruments = {"30", "31", "32"};
    // Rows run on through the tracks, six for each, so row 6 is the first row of "B". Once "A" is
    // deleted, the note has to turn up in row 0.
    doc.NoteGrid.Set(2, 6, "7");
    doc.BarMarks.Set(2, ".");
    main->SetTrackNamesListIndex(0);
    // Adding and selecting tracks sent programs and asked questions. Both are dropped so that the
    // checks below see the delete alone.
    main->ProgramsSent();
    questions.clear();

    answer = vbNo;
    main->mnuKillTrack_Click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].prompt, "Delete the track 'A' ?");
    EXPECT_EQ(questions[0].buttons, vbYesNo | vbQuestion);
    EXPECT_EQ(doc.TotalTracks, 3);

    answer = vbYes;
    main->mnuKillTrack_Click();
    EXPECT_EQ(doc.TrackNames, QStringList({"B", "C"}));
    const QStringList lines = SavedLines(doc);
    EXPECT_EQ(lines[10], "B");
    EXPECT_EQ(lines[13], "31");
    EXPECT_EQ(lines[14], "C");
    EXPECT_EQ(doc.TotalTracks, 2);
    EXPECT_EQ(doc.CurrentTrack, 1);
    EXPECT_EQ(doc.NoteGrid.Get(2, 0), "7");
    EXPECT_EQ(doc.BarMarks.Get(2), ".");
    // Whatever the delete sends has to be the program of "B", the new track 1, and not the 30 of
    // the deleted track.
    for (int p : main->ProgramsSent())
        EXPECT_EQ(p, 31);
}

TEST_F(EditCommandsTest, TrackPropertiesOpensOnTheCurrentTrackAndTakesTheTuning) {
    QString caption, tuning, patch;
    OnNextTrackProperties([&](frmTrackProperties& w) {
        caption = w.windowTitle();
        patch = w.lblPatchDisplay->text();
        // The label lists the strings in argument order, with a minus on those given 11 or 12 and
        // none on those given 13. The document stores them in reverse: v[5] goes to row 0 and v[0]
        // to row 5.
        int v[] = {11, 13, 13, 12, 11, 11};
        main->assignTuning(v[0], v[1], v[2], v[3], v[4], v[5]);
        tuning = w.lblTuning->text();
        w.tVolume->setValue(100);
    });
    main->mnuTrackProps_Click();
    EXPECT_EQ(caption, "Untitled Track"); // no language file: no prefix
    EXPECT_EQ(patch, "Program 24");
    EXPECT_EQ(tuning, "-D A D -F# -A -D");
    EXPECT_EQ(main->ProgramsSent(), std::vector<int>({24, 24})); // the fill, the switch at Done
    ScoreDocument& doc = main->doc;
    const int expected[] = {11, 11, 12, 13, 13, 11}; // rows 0..5
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(doc.TrackTuning.Get(r), expected[r]) << r;
    EXPECT_EQ(doc.TrackVolumes.value(0), "100");

    // Add Track opens the window on the new track.
    answer = vbYes;
    // The action serves one window, so it is set again for the one that Add Track opens. Answering
    // Yes to the percussion question gives the caption its "(Perc.)".
    OnNextTrackProperties([&](frmTrackProperties& w) { caption = w.windowTitle(); });
    main->mnuAddTrack_Click();
    EXPECT_EQ(caption, "Untitled Track (Perc.)");
    EXPECT_EQ(doc.CurrentTrack, 2);
}
