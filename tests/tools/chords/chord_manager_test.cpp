#include "tools/chords/chord_manager.h"

#include "chord_test_support.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "tools/chords/chord_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace fs = std::filesystem;
using Notes = std::vector<std::pair<long long, int>>;

namespace {
struct Question {
    QString prompt;
    int buttons;
};

struct ManagerFixture : ::testing::Test {
    QTemporaryDir dir;
    fs::path root;
    std::vector<Question> asked;
    int answer = vbYes;
    SoundRig rig;
    std::unique_ptr<ChordManager> manager;

    void SetUp() override {
        root = fs::path(dir.path().toStdString());
        SetProgramFolder(root);
        SetMsgBoxAnswerer([this](const QString& prompt, int buttons, const QString&) {
            asked.push_back({prompt, buttons});
            return answer;
        });
    }

    ChordManager& Open() {
        manager = std::make_unique<ChordManager>(rig.midi, rig.clock);
        ChordMessages& m = manager->messages;
        m.percussionTrackNotice = "L183";
        m.badFretStart = "L184";
        m.badFretEnd = "L185";
        m.deleteChordQuestion = "L186";
        m.saveTypeFailed = "L187";
        m.chordSavedStart = "L188";
        m.chordSavedEnd = "L189";
        m.badFretOnSave = "L190";
        m.deleteTypeStart = "L191";
        m.deleteTypeEnd = "L192";
        manager->Load();
        return *manager;
    }
    std::string Labels() const {
        std::string out;
        for (const auto& l : manager->Display().labels)
            out += l.toStdString() + ",";
        return out;
    }
    std::vector<MidiMessage> Sent() const {
        std::vector<MidiMessage> sent;
        for (const auto& m : rig.recorder->log)
            sent.push_back(m.message);
        return sent;
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
};
using ChordManagerTest = ManagerFixture;
} // namespace

TEST_F(ChordManagerTest, LoadSelectsTheProgramAndCalculatesNothing) {
    ChordManager& m = Open();
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), (MidiMessage{0xCE, 24, 0}));
    EXPECT_EQ(sent[sent.size() - 2].status, 0xBE);
    EXPECT_EQ(sent[sent.size() - 2].data1, 0);
    EXPECT_EQ(m.Types().size(), 33);
    EXPECT_EQ(m.Types().front(), "+");
    EXPECT_EQ(m.ChosenKey(), -1);
    EXPECT_TRUE(m.Display().title.isEmpty());
    EXPECT_TRUE(asked.empty());
}

// A disk that takes no file (here: a file size limit of 0) fails every built-in type of the
// first run: one message says so, naming the first file and the reason.
TEST_F(ChordManagerTest, AFirstRunOnAFullDiskSaysSoOnce) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = before;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    ChordManager& m = Open();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(asked.size(), 1u);
    const QString first = QString::fromLatin1(BuiltInChordTypes().front().name);
    EXPECT_TRUE(asked[0].prompt.contains("chordtypes/" + first + "\": File too large."))
        << asked[0].prompt.toStdString();
    EXPECT_EQ(asked[0].buttons, vbExclamation);
    EXPECT_TRUE(m.Types().isEmpty());
}

TEST_F(ChordManagerTest, ACalculationCutsTheLastChordAndSoundsOnce) {
    ChordManager& m = Open();
    m.Sound().noteByNote = false;
    m.ChooseType("Maj"); // before any key: A becomes the key
    EXPECT_EQ(m.ChosenKey(), 0);
    EXPECT_EQ(m.Display().title, "A Maj (Open)");
    EXPECT_EQ(Labels(), "0,0,2,2,2,0,");

    rig.recorder->log.clear();
    m.ChooseKey(3);
    std::vector<MidiMessage> expected = rig.SwitchOffMessages();
    for (int pitch : {40, 48, 52, 55, 60, 64})
        expected.push_back({0x9E, uint8_t(pitch), 127});
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(m.Display().title, "C Maj (Open)");
    EXPECT_EQ(m.Display().dots[1][3].red, true);

    rig.recorder->log.clear();
    rig.clock.Advance(2000);
    EXPECT_EQ(Sent(), rig.SwitchOffMessages());

    m.ChooseStyle(CalculatorStyle::ShowAll);
    EXPECT_EQ(m.Display().title, "C Maj (All Notes)");
}

TEST_F(ChordManagerTest, AKeyBeforeAnyTypeTakesTheFirstType) {
    ChordManager& m = Open();
    m.ChooseKey(3);
    EXPECT_EQ(m.ChosenType(), "+");
    EXPECT_EQ(m.Display().title, "C + (Open)");
    EXPECT_EQ(Labels(), "0,3,2,1,1,0,");
    rig.recorder->log.clear();
    rig.clock.Advance(3000);
    EXPECT_EQ(rig.recorder->Notes().size(), 6u); // note by note, once
}

TEST_F(ChordManagerTest, NoTypesAtAllMeansSilence) {
    fs::create_directory(root / "chords");
    fs::create_directory(root / "chordtypes");
    ChordManager& m = Open();
    EXPECT_TRUE(m.Types().isEmpty());
    rig.recorder->log.clear();
    m.ChooseKey(3);
    m.ChooseStyle(CalculatorStyle::FavorBarre);
    rig.clock.Advance(5000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m.Display().title.isEmpty());
}

TEST_F(ChordManagerTest, SavingAndDeletingTypes) {
    ChordManager& m = Open();
    EXPECT_TRUE(m.SaveChordType("x1", "0000100100000000000000"));
    EXPECT_EQ(Read(root / "chordtypes" / "x1"), "0000100100000000000000\r\n");
    ASSERT_TRUE(m.Types().contains("x1"));
    m.ChooseType("x1");
    m.ChooseKey(3);
    EXPECT_EQ(Labels(), "0,3,2,0,1,0,");

    // A name that is no plain file name writes nothing anywhere.
    for (const char* bad : {"../evil", "a/b", ""}) {
        asked.clear();
        EXPECT_FALSE(m.SaveChordType(bad, "1000100100000000000000"));
        ASSERT_EQ(asked.size(), 1u) << bad;
        EXPECT_EQ(asked[0].prompt, "L187");
        EXPECT_EQ(asked[0].buttons, vbExclamation);
    }
    EXPECT_FALSE(fs::exists(root / "evil"));
    EXPECT_FALSE(fs::exists(root / "chordtypes" / "a"));
    EXPECT_EQ(m.Types().size(), 34);

    m.ChooseType("Maj");
    answer = vbNo;
    asked.clear();
    m.DeleteChosenType();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "L191 'Maj' L192");
    EXPECT_EQ(asked[0].buttons, vbYesNo | vbInformation);
    EXPECT_TRUE(fs::exists(root / "chordtypes" / "Maj"));
    answer = vbYes;
    m.DeleteChosenType();
    EXPECT_FALSE(fs::exists(root / "chordtypes" / "Maj"));
    EXPECT_FALSE(m.Types().contains("Maj"));
    EXPECT_TRUE(m.ChosenType().isEmpty());
    asked.clear();
    m.DeleteChosenType(); // nothing chosen: no question
    EXPECT_TRUE(asked.empty());
}

TEST_F(ChordManagerTest, SavingAUserChord) {
    ChordManager& m = Open();
    const char* frets[] = {"3", "2", "0", "0", "0", "3"};
    for (int s = 0; s < 6; ++s)
        m.SetFretBox(s, frets[s]);
    m.newChordName = "G open";
    asked.clear();
    m.SaveNewUserChord();
    EXPECT_EQ(Read(root / "chords" / "G open"), "320003\r\n");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "L188 'G open' L189");
    EXPECT_EQ(m.newChordName, "(new chord)");
    EXPECT_TRUE(m.UserChords().contains("G open"));

    // A blank box is stored as closed and is blank again afterwards; the save itself is silent.
    m.SetFretBox(0, "");
    m.newChordName = "closed";
    rig.recorder->log.clear();
    m.SaveNewUserChord();
    EXPECT_EQ(Read(root / "chords" / "closed"), "x20003\r\n");
    EXPECT_EQ(m.FretBoxes()[0], "");
    EXPECT_EQ(m.PreviewRows()[0], ClosedStringRow);
    EXPECT_TRUE(rig.recorder->Notes().empty());
    EXPECT_FALSE(m.SavingChord());
}

// A write that fails on the disk says so and why; the bad-fret message is only for bad input.
TEST_F(ChordManagerTest, AFailedWriteNamesTheFileAndTheReason) {
    ChordManager& m = Open();
    fs::create_directory(root / "chords" / "Blocked");
    Write(root / "chords" / "Blocked" / "inside", "kept");
    for (int s = 0; s < 6; ++s)
        m.SetFretBox(s, "0");
    m.newChordName = "Blocked";
    asked.clear();
    m.SaveNewUserChord();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].prompt.startsWith("Could not save \"")) << asked[0].prompt.toStdString();
    EXPECT_TRUE(asked[0].prompt.contains("chords/Blocked\": Is a directory."))
        << asked[0].prompt.toStdString();
    EXPECT_EQ(asked[0].buttons, vbExclamation);
    EXPECT_FALSE(m.SavingChord());
    EXPECT_EQ(m.newChordName, "Blocked");
    EXPECT_EQ(Read(root / "chords" / "Blocked" / "inside"), "kept");
}

TEST_F(ChordManagerTest, ABadNameOrFretIsRefusedAndTheEditorGoesOn) {
    ChordManager& m = Open();
    m.SetFretBox(0, " ");
    m.newChordName = "a/b";
    asked.clear();
    m.SaveNewUserChord();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "L190");
    EXPECT_EQ(asked[0].buttons, vbExclamation);
    EXPECT_FALSE(m.SavingChord());
    EXPECT_EQ(m.FretBoxes()[0], "x"); // blanks keep their x
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "chords"), {}), 0);
    EXPECT_FALSE(fs::exists(root / "a"));

    // A later preview sounds again; a bad fret is corrected to 0, previewed twice.
    rig.recorder->log.clear();
    asked.clear();
    m.SetFretBox(5, "7");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "L184 High E L185");
    EXPECT_EQ(asked[0].buttons, vbInformation);
    EXPECT_EQ(m.FretBoxes()[5], "0");
    EXPECT_EQ(m.PreviewRows()[5], 0);
    EXPECT_EQ(rig.recorder->Notes(), (Notes{{0, 45},
                                            {0, 50},
                                            {0, 55},
                                            {0, 59},
                                            {0, 64},
                                            {0, 45},
                                            {0, 50},
                                            {0, 55},
                                            {0, 59},
                                            {0, 64}}));
    for (const char* refused : {"X", "a", "-"}) {
        asked.clear();
        m.SetFretBox(2, refused);
        EXPECT_EQ(asked.size(), 1u) << refused;
        EXPECT_EQ(m.FretBoxes()[2], "0");
    }
}

TEST_F(ChordManagerTest, LoadingFindingAndDeletingUserChords) {
    ChordManager& m = Open();
    Write(root / "chords" / "x32", "x32010\r\n");
    Write(root / "chords" / "Gopen", "320003\r\n");
    Write(root / "chords" / "gmaj", "320003\r\n");
    Write(root / "chords" / "Am", "x02210\r\n");
    m.SetFind("");
    EXPECT_EQ(m.UserChords(), QStringList({"Am", "gmaj", "Gopen", "x32"}));
    m.SetFind("g");
    EXPECT_EQ(m.UserChords(), QStringList({"gmaj", "Gopen"}));
    m.SetFind("../");
    EXPECT_TRUE(m.UserChords().isEmpty());
    m.SetFind("");

    m.ChooseKey(3); // a calculated chord first: its interval boxes stay
    m.Sound().noteByNote = false;
    rig.recorder->log.clear();
    m.ChooseUserChord("x32");
    EXPECT_EQ(Labels(), " ,3,2,0,1,0,");
    EXPECT_EQ(m.Display().title, "x32 (User)");
    EXPECT_EQ(m.Display().notes, (std::array<bool, 12>{}));
    EXPECT_EQ(m.Display().staffImages, 0u);
    EXPECT_TRUE(m.Display().intervals[4]);
    EXPECT_TRUE(m.Display().dots[1][3].visible && !m.Display().dots[1][3].red);
    for (int row = 0; row < DotRows; ++row)
        EXPECT_FALSE(m.Display().dots[0][row].visible);
    // A user chord cuts nothing before it sounds.
    EXPECT_EQ(
        Sent(),
        (std::vector<MidiMessage>{
            {0x9E, 48, 127}, {0x9E, 52, 127}, {0x9E, 55, 127}, {0x9E, 60, 127}, {0x9E, 64, 127}}));

    // A file emptied after the listing shows empty labels and sounds nothing.
    Write(root / "chords" / "Am", "");
    rig.recorder->log.clear();
    m.ChooseUserChord("Am");
    EXPECT_EQ(Labels(), ",,,,,,");
    EXPECT_TRUE(rig.recorder->Notes().empty());

    answer = vbNo;
    asked.clear();
    m.DeleteChosenUserChord();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "L186 'Am' ?");
    EXPECT_EQ(asked[0].buttons, vbYesNo | vbExclamation);
    EXPECT_TRUE(fs::exists(root / "chords" / "Am"));
    answer = vbYes;
    m.DeleteChosenUserChord();
    EXPECT_FALSE(fs::exists(root / "chords" / "Am"));
    EXPECT_FALSE(m.UserChords().contains("Am"));
}

TEST_F(ChordManagerTest, ClosingSwitchesOff) {
    ChordManager& m = Open();
    m.ChooseKey(3);
    rig.clock.Advance(500);
    rig.recorder->log.clear();
    m.Close();
    rig.clock.Advance(5000);
    EXPECT_EQ(Sent(), rig.SwitchOffMessages());
}
