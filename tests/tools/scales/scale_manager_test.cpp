#include "tools/scales/scale_manager.h"

#include "manual_clock.h"
#include "platform/file_list.h"
#include "scales_fixture.h"

namespace {
class ScaleManagerTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        scales.ScaleListChanged = [this] { ++listReads; };
        midi.Watch(clock);
    }
    int Index(const char* key) const { return int(ScaleKeys().indexOf(key)); }

    ManualTimerClock clock;
    ClockedMidi midi;
    ScaleManager scales{midi.out, clock};
    int listReads = 0;
};
} // namespace

TEST_F(ScaleManagerTest, LoadCreatesTheScalesAndSelectsTheToolProgram) {
    scales.Load();
    EXPECT_EQ(ListFiles(In("scales"), "*").size(), 36);
    const auto sent = midi.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (MidiMessage{0xCE, 24, 0}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScaleManagerTest, AFolderThatCannotBeMadeIsReported) {
    Write(In("scales"), "a file in the folder's place");
    scales.Load();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].buttons, vbExclamation);
}

TEST_F(ScaleManagerTest, AScaleWithoutAKeyShowsInA) {
    scales.Load();
    EXPECT_EQ(scales.ShowScale(-1, "Major"), Index("A"));
    EXPECT_EQ(scales.board.Label(0, 0), "5");
    EXPECT_EQ(scales.board.Label(0, 2), "9");
    // A key before any scale shows nothing; the next scale shows in that key.
    EXPECT_EQ(scales.ShowScale(Index("C"), ""), Index("C"));
    EXPECT_EQ(scales.board.Label(0, 0), "");
    scales.ShowScale(Index("C"), "Dorian");
    EXPECT_EQ(scales.board.Label(0, 0), "8");
}

TEST_F(ScaleManagerTest, ANoteSoundsUntilTheStopperTwoSecondsLater) {
    scales.Load();
    scales.ShowScale(-1, "Major");
    midi.Clear();
    scales.NoteClick(0, 0);
    EXPECT_EQ(midi.Messages(), (std::vector<MidiMessage>{{0x9E, 45, 127}}));
    clock.Advance(1999);
    EXPECT_EQ(midi.Messages().size(), 1u);
    midi.Clear();
    clock.Advance(1);
    EXPECT_EQ(midi.Messages(), SwitchOffMessages());
    EXPECT_FALSE(scales.StopperRunning());

    // An empty label sounds nothing but the stopper still runs.
    midi.Clear();
    scales.NoteClick(0, 4);
    EXPECT_TRUE(midi.Messages().empty());
    clock.Advance(2000);
    EXPECT_EQ(midi.Messages(), SwitchOffMessages());
}

TEST_F(ScaleManagerTest, ClosingSwitchesOffANoteStillSounding) {
    scales.Load();
    scales.ShowScale(Index("E"), "Major");
    scales.NoteClick(4, 2); // B string, fret 5
    midi.Clear();
    clock.Advance(500);
    scales.Unload();
    EXPECT_EQ(midi.Messages(), SwitchOffMessages());
    midi.Clear();
    clock.Advance(3000);
    EXPECT_TRUE(midi.Messages().empty());
}

TEST_F(ScaleManagerTest, DeleteWithoutSelectionChangesNothing) {
    scales.Load();
    scales.ShowScale(Index("E"), "Major");
    scales.DeleteScale("Major");
    EXPECT_FALSE(std::filesystem::exists(In("scales/Major")));
    EXPECT_EQ(listReads, 1);
    EXPECT_EQ(scales.board.Label(0, 1), "2"); // the board keeps the scale
    scales.DeleteScale("");
    EXPECT_EQ(listReads, 1);
    EXPECT_EQ(ListFiles(In("scales"), "*").size(), 35);
}

TEST_F(ScaleManagerTest, NewScaleWritesTheRowsInPatternOrder) {
    scales.Load();
    scales.entry.SetBox(0, 4, "5"); // lst_LOWE(4)
    scales.entry.SetBox(5, 0, "0"); // lst_E(0)
    scales.entry.name = "t";
    ASSERT_TRUE(scales.SaveNewScale());
    EXPECT_EQ(Bytes(In("scales/t")), "99995" + QByteArray(20, '9') + "09999\r\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "The new scale 't' has successfully been added to your list.");
    EXPECT_EQ(boxes[0].buttons, vbInformation);
    EXPECT_EQ(boxes[0].title, "Scale Added");
    EXPECT_GE(listReads, 1);
    for (int s = 0; s < 6; ++s)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(scales.entry.Box(s, k), "-");
    EXPECT_EQ(scales.entry.name, "(new scale)");

    // All "-" is an empty scale; a built-in's name is replaced without a question.
    scales.entry.name = "Major";
    ASSERT_TRUE(scales.SaveNewScale());
    EXPECT_EQ(Bytes(In("scales/Major")), QByteArray(30, '9') + "\r\n");
    scales.entry.name = "(new scale)";
    ASSERT_TRUE(scales.SaveNewScale());
    EXPECT_TRUE(std::filesystem::exists(In("scales/(new scale)")));
}

// A write that fails on the disk says so and why; "check your input" is only for bad input.
TEST_F(ScaleManagerTest, AFailedWriteNamesTheFileAndTheReason) {
    scales.Load();
    std::filesystem::create_directory(In("scales/Blocked"));
    Write(In("scales/Blocked/inside"), "kept");
    scales.entry.SetBox(2, 3, "2");
    scales.entry.name = "Blocked";
    boxes.clear();
    EXPECT_FALSE(scales.SaveNewScale());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].prompt.startsWith("Could not save \"")) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains("scales/Blocked\": Is a directory."))
        << boxes[0].prompt.toStdString();
    EXPECT_EQ(boxes[0].buttons, vbCritical);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(scales.entry.name, "Blocked");
    EXPECT_EQ(Bytes(In("scales/Blocked/inside")), "kept");
}

TEST_F(ScaleManagerTest, ABadBoxOrNameShowsTheErrorBoxAndWritesNothing) {
    scales.Load();
    const auto before = ListFiles(In("scales"), "*");
    struct Case {
        const char* box;
        const char* name;
    } cases[] = {{" 3", "x"}, {"03", "x"}, {"6", "x"},   {"a", "x"},  {"", "x"},     {"-1", "x"},
                 {"3 ", "x"}, {"2", ""},   {"2", "a/b"}, {"2", ".."}, {"2", "../up"}};
    for (const auto& c : cases) {
        boxes.clear();
        scales.entry.SetBox(2, 3, c.box);
        scales.entry.name = c.name;
        EXPECT_FALSE(scales.SaveNewScale()) << c.box << "|" << c.name;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "Scale was not saved, Please check your input.");
        EXPECT_EQ(boxes[0].buttons, vbCritical);
        EXPECT_EQ(boxes[0].title, "Error");
        // The entry keeps what the user typed.
        EXPECT_EQ(scales.entry.Box(2, 3), c.box);
        EXPECT_EQ(scales.entry.name, c.name);
    }
    EXPECT_EQ(ListFiles(In("scales"), "*"), before);
    EXPECT_FALSE(std::filesystem::exists(In("up")));
    EXPECT_FALSE(std::filesystem::exists(In("scales/a")));
}
