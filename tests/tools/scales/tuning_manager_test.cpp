#include "tools/scales/tuning_files.h"
#include "tools/scales/tuning_manager.h"

#include "manual_clock.h"
#include "scales_fixture.h"

namespace {
class TuningManagerTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        tuning.messages = {"Could not load", "end-load",  "Saved",
                           "end-saved",      "Not saved", "Delete"};
        tuning.TuningListChanged = [this] { ++listReads; };
        midi.Watch(clock);
    }
    std::vector<int> Selections() const {
        std::vector<int> s;
        for (int i = 0; i < 6; ++i)
            s.push_back(tuning.Box(i).selection);
        return s;
    }
    QString Texts() const {
        QStringList t;
        for (int i = 0; i < 6; ++i)
            t.append(tuning.Box(i).text);
        return t.join(' ');
    }
    bool Idle() const {
        for (int s = 0; s < 6; ++s)
            if (tuning.StringMarked(s))
                return false;
        return !tuning.TuneAllMarked() && tuning.TuneAllEnabled() &&
               tuning.StringButtonsEnabled() && !tuning.TunerRunning() && !tuning.TuneAllRunning();
    }

    ManualTimerClock clock;
    ClockedMidi midi;
    TuningManager tuning{midi.out, clock};
    int listReads = 0;
};

using Notes = std::vector<std::pair<long, int>>;
Notes Stamped(const ClockedMidi& midi) {
    Notes out;
    for (const auto& n : midi.notes)
        out.push_back({n.at, n.note});
    return out;
}
} // namespace

TEST_F(TuningManagerTest, StartsWithStandardNamesAndNoSelection) {
    EXPECT_EQ(Texts(), "E A D G B E");
    EXPECT_EQ(Selections(), std::vector<int>(6, -1));
    EXPECT_EQ(tuning.PresetText(), "");
    EXPECT_TRUE(Idle());
    EXPECT_EQ(tuning.AssignValues(), (TuningValues{13, 13, 13, 13, 13, 13}));
}

TEST_F(TuningManagerTest, LoadSelectsTheToolProgramAndMakesTheFolder) {
    tuning.Load();
    const auto sent = midi.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].status, 0xBE); // bank select first
    EXPECT_EQ(sent[0].data1, 0);
    EXPECT_EQ(sent[1], (MidiMessage{0xCE, 24, 0}));
    EXPECT_TRUE(std::filesystem::is_directory(In("Tunings")));
    // A folder of another spelling is the same folder.
    std::filesystem::remove(In("Tunings"));
    std::filesystem::create_directory(In("tunings"));
    tuning.Load();
    EXPECT_FALSE(std::filesystem::exists(In("Tunings")));
}

TEST_F(TuningManagerTest, PresetsSetAllSixStrings) {
    tuning.ChoosePreset(18); // Nashville
    EXPECT_EQ(Selections(), (std::vector<int>{24, 24, 24, 24, 12, 12}));
    EXPECT_EQ(Texts(), "+E +A +D +G B E");
    EXPECT_EQ(tuning.PresetText(), "Nashville (EADGBE)");
    EXPECT_TRUE(Idle());

    tuning.ChoosePreset(19);
    EXPECT_EQ(Texts(), "-D# -G# -C# -F# -A# -D#");

    tuning.ChoosePreset(5);
    EXPECT_EQ(tuning.AssignValues(), (TuningValues{11, 13, 13, 12, 11, 11}));
    EXPECT_EQ(TuningText(tuning.AssignValues(), StandardTuningName), "-D A D -F# -A -D");

    tuning.SelectEntry(0, 12);
    EXPECT_EQ(tuning.PresetText(), "(custom tuning)");
}

TEST_F(TuningManagerTest, TypedTextAppliesNoPresetButCountsForAssign) {
    tuning.TypePresetText("Standard Tuning (Concert)");
    tuning.TypeText(5, "+G");
    EXPECT_EQ(Selections(), std::vector<int>(6, -1));
    // Only a chosen entry applies a preset; a click with text of another case finds none.
    tuning.TypePresetText("standard tuning (concert)");
    tuning.Combo1_Click();
    EXPECT_EQ(Selections(), std::vector<int>(6, -1));
    tuning.TypeText(0, "e");
    EXPECT_EQ(tuning.AssignValues(), (TuningValues{13, 13, 13, 13, 13, 16}));
}

// Typing leaves nothing selected: the box then stands for what its text names, in the tune-all
// cycle as in Save and Assign (a text that names nothing is the standard pitch).
TEST_F(TuningManagerTest, TypedTextReplacesTheSelection) {
    tuning.ChoosePreset(1); // Dropped D: "-D" on the low string
    tuning.TypeText(0, "+A");
    EXPECT_EQ(tuning.Box(0).selection, -1);
    EXPECT_EQ(tuning.PresetText(), "(custom tuning)");
    tuning.TuneAll_Click();
    EXPECT_EQ(tuning.Box(0).selection, 17);
    EXPECT_EQ(tuning.Box(0).text, "+A");
    tuning.TypeText(1, "-G");
    tuning.TypeText(2, "x");
    clock.Advance(1200);
    EXPECT_EQ(Stamped(midi), (Notes{{580, 45}, {870, 43}, {1160, 50}}));
}

TEST_F(TuningManagerTest, StringTunerRepeatsOnceASecondUntilClickedAgain) {
    tuning.SelectEntry(0, 10);
    midi.Clear();
    tuning.TunerButton_Click(0);
    EXPECT_TRUE(tuning.StringMarked(0));
    EXPECT_FALSE(tuning.TuneAllEnabled());
    EXPECT_EQ(tuning.TunerNote(), 38);
    clock.Advance(3500);
    EXPECT_EQ(Stamped(midi), (Notes{{1000, 38}, {2000, 38}, {3000, 38}}));
    midi.Clear();
    tuning.TunerButton_Click(0);
    EXPECT_EQ(midi.Messages(), SwitchOffMessages());
    clock.Advance(5000);
    EXPECT_TRUE(midi.notes.empty());
    EXPECT_TRUE(Idle());
}

TEST_F(TuningManagerTest, AnotherStringKeepsThePaceOfTheRunningTuner) {
    tuning.SelectEntry(5, 12);
    tuning.TunerButton_Click(0); // no selection: entry 12, the standard pitch
    EXPECT_EQ(tuning.Box(0).selection, 12);
    EXPECT_EQ(tuning.Box(0).text, "E");
    clock.Advance(1500);
    tuning.TunerButton_Click(5);
    EXPECT_FALSE(tuning.StringMarked(0));
    EXPECT_TRUE(tuning.StringMarked(5));
    EXPECT_FALSE(tuning.TuneAllEnabled());
    clock.Advance(1600);
    EXPECT_EQ(Stamped(midi), (Notes{{1000, 40}, {2000, 64}, {3000, 64}}));
}

TEST_F(TuningManagerTest, TuneAllPlaysTheSixStringsLowToHighEvery2900ms) {
    tuning.TuneAll_Click();
    EXPECT_EQ(Selections(), std::vector<int>(6, 12));
    EXPECT_TRUE(tuning.TuneAllMarked());
    EXPECT_FALSE(tuning.StringButtonsEnabled());
    clock.Advance(3500);
    EXPECT_EQ(
        Stamped(midi),
        (Notes{{580, 40}, {870, 45}, {1160, 50}, {1450, 55}, {1740, 59}, {2030, 64}, {3480, 40}}));
    midi.Clear();
    tuning.TuneAll_Click();
    EXPECT_EQ(midi.Messages(), SwitchOffMessages());
    EXPECT_TRUE(Idle());
}

TEST_F(TuningManagerTest, ChangingAStringRestartsItsOwnTunerAndStopsAnyOther) {
    tuning.SetStringCombos({12, 12, 12, 12, 12, 12});
    tuning.TunerButton_Click(1);
    clock.Advance(1500);
    midi.Clear();
    tuning.SelectEntry(1, 10); // "-G"
    EXPECT_TRUE(tuning.StringMarked(1));
    clock.Advance(1000);
    EXPECT_EQ(Stamped(midi), (Notes{{2500, 43}}));

    tuning.SelectEntry(3, 10);
    clock.Advance(3000);
    EXPECT_EQ(Stamped(midi), (Notes{{2500, 43}}));
    EXPECT_TRUE(Idle());

    // During the cycle a string change leaves every button usable again.
    tuning.TuneAll_Click();
    clock.Advance(600);
    tuning.SelectEntry(2, 11);
    EXPECT_TRUE(Idle());
}

TEST_F(TuningManagerTest, UnloadSwitchesTheToolChannelOff) {
    tuning.TunerButton_Click(2);
    clock.Advance(1000);
    midi.Clear();
    tuning.Unload();
    EXPECT_EQ(midi.Messages(), SwitchOffMessages());
    clock.Advance(3000);
    EXPECT_TRUE(midi.notes.empty());
}

TEST_F(TuningManagerTest, SaveWritesSixLettersAndConfirms) {
    tuning.Load();
    tuning.SaveTuning("t1");
    EXPECT_EQ(Bytes(In("Tunings/t1")), "MMMMMM\r\n");
    EXPECT_EQ(Selections(), std::vector<int>(6, 12));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Saved 't1' end-saved");
    EXPECT_EQ(boxes[0].buttons, vbInformation);
    EXPECT_EQ(boxes[0].title, ProgramTitle);
    EXPECT_EQ(listReads, 1);

    tuning.ChoosePreset(13); // Open G (DGDGBD), saved over the same name
    tuning.SaveTuning("t1");
    EXPECT_EQ(Bytes(In("Tunings/t1")), "KKMMMK\r\n");
    tuning.SaveTuning("(New Tuning)");
    EXPECT_EQ(Bytes(In("Tunings/(New Tuning)")), "KKMMMK\r\n");
}

TEST_F(TuningManagerTest, SaveRefusesBadNamesAndSaysWhyAWriteFailed) {
    tuning.Load();
    for (const char* name : {"", "x/y", "..", "../up", "a\\b"}) {
        boxes.clear();
        tuning.SaveTuning(name);
        ASSERT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(boxes[0].prompt, "Not saved");
        EXPECT_EQ(boxes[0].buttons, vbExclamation);
    }
    EXPECT_TRUE(std::filesystem::is_empty(In("Tunings")));
    EXPECT_FALSE(std::filesystem::exists(In("up")));

    // A write that fails on the disk says which file and why; "check its name" is for names.
    std::filesystem::create_directory(In("Tunings/Blocked"));
    boxes.clear();
    tuning.SaveTuning("Blocked");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].prompt.startsWith("Could not save \""));
    EXPECT_TRUE(boxes[0].prompt.endsWith("Tunings/Blocked\": Is a directory."))
        << boxes[0].prompt.toStdString();
    EXPECT_EQ(boxes[0].buttons, vbExclamation);
    EXPECT_EQ(listReads, 0);
}

TEST_F(TuningManagerTest, LoadTakesTheLettersAToYAndKeepsTheRest) {
    tuning.Load();
    struct Case {
        QByteArray bytes;
        std::vector<int> selections; // starting from Nashville: 24 24 24 24 12 12
    } cases[] = {
        {"KKMMMK\r\n", {10, 10, 12, 12, 12, 10}},
        {"ZMMMM\r\n", {24, 12, 12, 12, 12, 12}},
        {"mmmmmm\r\n", {24, 24, 24, 24, 12, 12}},
        {"\r\n", {24, 24, 24, 24, 12, 12}},
        {"  \"AB,C\"DEF\r\n", {0, 1, 24, 2, 12, 12}},
        {"ABC,DEF\r\nGHIJKL\r\n", {0, 1, 2, 24, 12, 12}},
        {"YYYYYYYY", {24, 24, 24, 24, 24, 24}},
    };
    for (const auto& c : cases) {
        tuning.ChoosePreset(18);
        Write(In("Tunings/f"), c.bytes);
        boxes.clear();
        tuning.LoadTuning("f");
        EXPECT_EQ(Selections(), c.selections) << c.bytes.toStdString();
        EXPECT_TRUE(boxes.empty());
    }
    tuning.ChoosePreset(18);
    Write(In("Tunings/g"), "KKMMMK\r\n");
    tuning.LoadTuning("g");
    EXPECT_EQ(tuning.PresetText(), "(custom tuning)");
}

TEST_F(TuningManagerTest, AFileThatCannotBeReadGivesTheStandardTuning) {
    tuning.Load();
    Write(In("Tunings/empty"), "");
    for (const char* name : {"empty", "gone"}) {
        tuning.ChoosePreset(18);
        boxes.clear();
        tuning.LoadTuning(name);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, QString("Could not load '%1' end-load").arg(name));
        EXPECT_EQ(boxes[0].buttons, vbExclamation);
        EXPECT_EQ(Selections(), std::vector<int>(6, 12));
        EXPECT_EQ(tuning.PresetText(), "Standard Tuning (Concert)");
    }
}

TEST_F(TuningManagerTest, DeleteAsksFirstAndNeedsASelection) {
    tuning.Load();
    Write(In("Tunings/old"), "MMMMMM\r\n");
    tuning.DeleteTuning("");
    EXPECT_TRUE(boxes.empty());

    answer = vbNo;
    tuning.DeleteTuning("old");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Delete 'old' ?");
    EXPECT_EQ(boxes[0].buttons, vbYesNo | vbExclamation);
    EXPECT_TRUE(std::filesystem::exists(In("Tunings/old")));
    EXPECT_EQ(listReads, 0);

    answer = vbYes;
    tuning.DeleteTuning("old");
    EXPECT_FALSE(std::filesystem::exists(In("Tunings/old")));
    EXPECT_EQ(listReads, 1);
    // A file gone meanwhile is no error; the list is read again all the same.
    tuning.DeleteTuning("old");
    EXPECT_EQ(listReads, 2);
    EXPECT_TRUE(std::filesystem::is_directory(In("Tunings")));
}
