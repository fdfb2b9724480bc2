/*
 * Pins down the text format of a drum pattern file and what a machine holds after reading a good,
 * damaged or missing one. A file has 16 drum indexes, 16 volumes, the speed and then 25600 grid
 * lines, row after row. DrumPatternBytes turns a machine into these bytes and ApplyDrumPattern
 * puts bytes into a machine, while SaveDrumPattern and OpenDrumPattern do the same with a file on
 * disk. Most tests take the lines of a blank machine's file, edit a few, join them again and look
 * at the machine that read them.
 */
#include "tools/practice/drum_pattern_file.h"

#include "platform/program_folder.h"
#include "practice_test_support.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/practice_text.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
struct DrumPatternFile : ProgramFolderFixture {
    // Declared before the machine, which is built from the rig's midi and clock and must be
    // destroyed before them.
    SoundRig rig;
    DrumSequencer machine{rig.midi, rig.clock};

    static std::vector<QByteArray> Lines(const QByteArray& bytes) {
        // Text of n bytes has at most n + 1 pieces, none longer than n, so these two arguments
        // leave room for whatever the bytes hold.
        return SplitAnyLineEnds(bytes, std::size_t(bytes.size()) + 1, bytes.size());
    }
    // A file as the machine writes it at load, with some lines replaced or cut off.
    QByteArray Fresh() {
        // A separate rig and machine, so that making the bytes does not touch the fixture's
        // machine, which a test may already have changed.
        SoundRig other;
        DrumSequencer blank(other.midi, other.clock);
        return DrumPatternBytes(blank);
    }
    static QByteArray Join(const std::vector<QByteArray>& lines, const char* end = "\r\n") {
        QByteArray out;
        // The last line gets its line end too, as in the machine's own files.
        for (const auto& l : lines)
            out += l + end;
        return out;
    }
};
} // namespace

TEST_F(DrumPatternFile, AFreshMachineWritesTheKitSpeedAndAnEmptyGrid) {
    const QByteArray bytes = DrumPatternBytes(machine);
    // Index lines take 22 digits and 32 bytes of line ends (54), volumes 16 * 5 = 80, the speed 5
    // and the grid 25600 * 7 = 179200, together 179339.
    EXPECT_EQ(bytes.size(), 179339);
    const auto lines = Lines(bytes);
    ASSERT_EQ(int(lines.size()), DrumPatternFileLines);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(lines[r], QByteArray::number(r));
        EXPECT_EQ(lines[16 + r], "100");
    }
    EXPECT_EQ(lines[32], "480");
    EXPECT_EQ(std::count(lines.begin() + 33, lines.end(), QByteArray("False")), 25600);
    EXPECT_TRUE(bytes.endsWith("False\r\n"));
}

TEST_F(DrumPatternFile, ACellStandsOnLine34PlusRowTimes1600PlusStep) {
    machine.SetPattern(1);
    machine.ToggleStep(0, 2);
    machine.SetDrumIndex(9, -1); // typed over: saved as its row's drum
    const auto lines = Lines(DrumPatternBytes(machine));
    EXPECT_EQ(lines[3250 - 1], "True");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), QByteArray("True")), 1);
    EXPECT_EQ(lines[9], "9");
    // Making the bytes also changes the machine: the missing choice in row 9 has been replaced by
    // 9.
    EXPECT_EQ(machine.DrumIndex(9), 9);
}

TEST_F(DrumPatternFile, SavedAndOpenedAgainGivesTheSameMachine) {
    machine.SetDrumIndex(0, 45);
    machine.SetVolume(3, 20);
    machine.SetSpeed(1200);
    // The last step of the last row, which is the last line of the file, 34 + 15 * 1600 + 1599 =
    // 25633.
    machine.SetCell(1599, 15, true);
    machine.SetCell(17, 0, true);
    const fs::path path = root / "song.qfd";
    ASSERT_TRUE(SaveDrumPattern(path, machine).ok);

    SoundRig other;
    DrumSequencer copy(other.midi, other.clock);
    EXPECT_EQ(OpenDrumPattern(path, copy), PatternRead::Complete);
    EXPECT_EQ(DrumPatternBytes(copy), DrumPatternBytes(machine));
    EXPECT_EQ(copy.TimerInterval(), 50);
}

TEST_F(DrumPatternFile, AReadStopsAtTheFirstUnusableLineAndKeepsWhatCameBefore) {
    std::vector<QByteArray> base = Lines(Fresh());
    // Indexes 45 down to 30 differ from a fresh machine's 0 to 15, so a check can tell a row that
    // was read from one that was not.
    for (int r = 0; r < 16; ++r)
        base[r] = QByteArray::number(45 - r);

    struct Case {
        const char* what;
        std::function<void(std::vector<QByteArray>&)> edit;
        std::function<void(const DrumSequencer&)> check;
    };
    const Case cases[] = {
        {"index 46 on line 5", [](auto& l) { l[4] = "46"; },
         [](const DrumSequencer& m) {
             EXPECT_EQ(m.DrumIndex(3), 42);
             // Row 4 keeps the fresh machine's own index, as the bad line is not applied; the base
             // file without the edit would have given 41.
             EXPECT_EQ(m.DrumIndex(4), 4);
         }},
        {"a 33-line kit file",
         [](auto& l) {
             l.resize(33);
             l[32] = "960";
         },
         [](const DrumSequencer& m) {
             EXPECT_EQ(m.DrumIndex(15), 30);
             EXPECT_EQ(m.TimerInterval(), 62);
         }},
        {"volume 19", [](auto& l) { l[17] = "19"; },
         [](const DrumSequencer& m) { EXPECT_EQ(m.Volume(1), 100); }},
        {"speed 4.5 rounds to 4, out of range", [](auto& l) { l[32] = "4.5"; },
         [](const DrumSequencer& m) { EXPECT_EQ(m.Speed(), 480); }},
        {"index -1 leaves no selection, 2.5 gives 2",
         [](auto& l) {
             l[0] = "-1";
             l[1] = "2.5";
             // List index 39 is step 6 of row 0, so this stops the read inside the grid. Without
             // it the file would be complete, since -1 and 2.5 are both accepted as indexes.
             l[39] = "x";
         },
         [](const DrumSequencer& m) {
             EXPECT_EQ(m.DrumIndex(0), -1);
             EXPECT_EQ(m.DrumIndex(1), 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrumSequencer m(rig.midi, rig.clock);
        // SetCell leaves the button as it was, so the ButtonOn check below passes only if the read
        // itself redraws the buttons.
        m.SetCell(5, 15, true); // the grid beyond the stop keeps its earlier contents
        auto lines = base;
        c.edit(lines);
        EXPECT_EQ(ApplyDrumPattern(Join(lines), m), PatternRead::Partial);
        c.check(m);
        EXPECT_TRUE(m.Cell(5, 15));
        EXPECT_TRUE(m.ButtonOn(15, 5)); // redrawn from the grid after the partial read
    }
}

TEST_F(DrumPatternFile, GridLinesTakeTrueAndFalseInAnyCaseAndNumbers) {
    auto lines = Lines(Fresh());
    // The grid starts at list index 33, so indexes 33 to 37 are steps 0 to 4 of row 0. Numbers
    // count as on unless they are zero.
    lines[33] = "TRUE";
    lines[34] = "true";
    lines[35] = " 1 ";
    lines[36] = "0";
    lines[37] = "-2.5";
    // Set beforehand to show that the "0" line switches a cell off and does not merely leave it
    // alone.
    machine.SetCell(3, 0, true);
    EXPECT_EQ(ApplyDrumPattern(Join(lines), machine), PatternRead::Complete);
    EXPECT_TRUE(machine.Cell(0, 0) && machine.Cell(1, 0) && machine.Cell(2, 0) &&
                machine.Cell(4, 0));
    EXPECT_FALSE(machine.Cell(3, 0));

    // "yes" is neither a truth word nor a number, so the read ends at step 5 and the "True" for
    // step 6 is not reached.
    lines[38] = "yes";
    lines[39] = "True";
    EXPECT_EQ(ApplyDrumPattern(Join(lines), machine), PatternRead::Partial);
    EXPECT_FALSE(machine.Cell(6, 0));
}

TEST_F(DrumPatternFile, LineEndsOfAnyDesktopReadAlike) {
    auto lines = Lines(Fresh());
    lines[33 + 1600 * 7 + 99] = "True";
    lines.push_back("ignored after the last line");
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SoundRig other;
        DrumSequencer m(other.midi, other.clock);
        EXPECT_EQ(ApplyDrumPattern(Join(lines, end), m), PatternRead::Complete) << end;
        EXPECT_TRUE(m.Cell(99, 7));
    }
}

TEST_F(DrumPatternFile, AnOverLongLineStopsTheReadAndLinesAfterTheLastAreNotRead) {
    auto lines = Lines(Fresh());
    lines[33 + 1] = QByteArray(1 << 20, '1'); // a number, but no line of the format is this long
    lines[33 + 2] = "True";
    // Eight million empty lines after the pattern; the second half of the test expects a complete
    // read in spite of them.
    const QByteArray tail(8 << 20, '\r');
    WriteFile(root / "long.qfd", (Join(lines) + tail).toStdString());
    machine.SetCell(1, 0, false);
    EXPECT_EQ(OpenDrumPattern(root / "long.qfd", machine), PatternRead::Partial);
    EXPECT_FALSE(machine.Cell(1, 0) || machine.Cell(2, 0));

    lines[33 + 1] = "True";
    WriteFile(root / "tail.qfd", (Join(lines) + tail).toStdString());
    EXPECT_EQ(OpenDrumPattern(root / "tail.qfd", machine), PatternRead::Complete);
    EXPECT_TRUE(machine.Cell(1, 0) && machine.Cell(2, 0));
}

TEST_F(DrumPatternFile, AMissingFileChangesNothingAndAFailedSaveSaysSo) {
    machine.SetVolume(0, 50);
    EXPECT_EQ(OpenDrumPattern(root / "none.qfd", machine), PatternRead::NotOpened);
    EXPECT_EQ(machine.Volume(0), 50);

    const Outcome saved = SaveDrumPattern(root / "no folder" / "x.qfd", machine);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    // A failed save must not create the folder that was missing.
    EXPECT_FALSE(fs::exists(root / "no folder"));
}

TEST_F(DrumPatternFile, EveryShippedBeatIsACompletePatternFile) {
    const fs::path beats = ResolveNoCase(fs::path(QF_SOURCE_DIR) / "data", "Drum Machine Beats");
    int count = 0;
    for (const auto& entry : fs::directory_iterator(beats)) {
        SCOPED_TRACE(entry.path().filename().string());
        SoundRig other;
        DrumSequencer m(other.midi, other.clock);
        EXPECT_EQ(OpenDrumPattern(entry.path(), m), PatternRead::Complete);
        // Written as the machine writes: the same bytes come out again.
        EXPECT_EQ(DrumPatternBytes(m).toStdString(), ReadFile(entry.path()));
        // Looks at pattern 0 alone, the one a new machine shows, so a beat must have at least one
        // hit there.
        bool any = false;
        for (int r = 0; r < DrumRows; ++r)
            for (int s = 0; s < 16; ++s)
                any = any || m.Cell(s, r);
        EXPECT_TRUE(any);
        ++count;
    }
    EXPECT_EQ(count, 33);
}
