#include "fake_host.h"
#include "tools/scales/tuning_files.h"
#include "tools/scales/tuning_names.h"

#include <gtest/gtest.h>

TEST(TuningNames, NamesFollowTheStringsStandardNote) {
    struct Case {
        int string, value;
        const char* name;
    } cases[] = {
        {0, 1, "-E"},   {0, 13, "E"}, {0, 25, "+E"},  {0, 11, "-D"}, {1, 2, "-A#"},  {1, 3, "-B"},
        {1, 14, "+A#"}, {4, 2, "-C"}, {4, 24, "+A#"}, {5, 16, "+G"}, {3, 12, "-F#"}, {2, 21, "+A#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardTuningName(c.string, c.value), c.name) << c.string << " " << c.value;

    const QStringList low = TuningNoteNames(0);
    EXPECT_EQ(low.join(' '), "-E -F -F# -G -G# -A -A# -B -C -C# -D -D# E +F +F# +G +G# +A +A# +B "
                             "+C +C# +D +D# +E");
}

TEST(TuningNames, ValuesOutsideTheRangeHaveNoName) {
    for (int value : {0, -1, 26, 1000})
        EXPECT_EQ(StandardTuningName(0, value), "") << value;
    EXPECT_EQ(StandardTuningName(6, 13), "");
    // A track added but not yet tuned shows what has no name, rather than failing.
    EXPECT_EQ(TuningText({0, 0, 0, 0, 0, 0}, StandardTuningName), "? ? ? ? ? ?");
    EXPECT_EQ(TuningText({13, 13, 13, 13, 13, 13}, StandardTuningName), "E A D G B E");
}

TEST(TuningNames, PresetsCarryTheirCodes) {
    // The six-letter codes a saved copy of each preset holds, in the preset box's order.
    const char* codes[TuningPresetCount] = {
        "MMMMMM", "KMMMMM", "MMOOOM", "IKKMNM", "IKKMNL", "KMMLKK", "KMMKKK",
        "KMMMKK", "MOONMM", "MOOMMM", "MMOMMM", "IIKKKI", "NMKKNN", "KKMMMK",
        "POMMMK", "MKMJKM", "IKMOFP", "IKMMMM", "YYYYMM", "LLLLLL", "HHHHII",
    };
    for (int i = 0; i < TuningPresetCount; ++i)
        EXPECT_EQ(TuningCode(TuningPresets()[i].entries), codes[i]) << TuningPresets()[i].name;

    EXPECT_EQ(FindTuningPreset("Open D (DADF#AD)"), &TuningPresets()[5]);
    EXPECT_EQ(FindTuningPreset("standard tuning (concert)"), nullptr);
    EXPECT_EQ(FindTuningPreset("(custom tuning)"), nullptr);
}

TEST(TuningNames, AssignReadsTheTextsExactly) {
    struct Case {
        std::array<QString, 6> texts;
        TuningValues values;
    } cases[] = {
        {{"E", "A", "D", "G", "B", "E"}, {13, 13, 13, 13, 13, 13}},
        {{"-D", "A", "D", "-F#", "-A", "-D"}, {11, 13, 13, 12, 11, 11}},
        {{"E", "-A#", "D", "G", "B", "E"}, {13, 2, 13, 13, 13, 13}},
        // Another case, a missing sign or a stray blank names nothing; a typed name counts.
        {{"e", "+A#", "d", "G ", "B", "+G"}, {13, 14, 13, 13, 13, 16}},
        {{"F", "", "-D", "G", "B", "E"}, {13, 13, 1, 13, 13, 13}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValuesFromTexts(c.texts), c.values) << c.texts[0].toStdString();
}

TEST(TuningNames, TheHostStoresTheCurrentTracksRowsLowStringLast) {
    FakeHost host;
    host.doc.ResizeScoreArrays(host.doc.FileDataXSize, 12);
    host.doc.CurrentTrack = 2;
    int v[] = {11, 13, 13, 12, 11, 10};
    host.assignTuning(v[0], v[1], v[2], v[3], v[4], v[5]);
    const int expected[] = {10, 11, 12, 13, 13, 11}; // rows 6..11, string 0 (high E) first
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(host.doc.TrackTuning.Get(row), 13) << "track 1 untouched, row " << row;
        EXPECT_EQ(host.doc.TrackTuning.Get(6 + row), expected[row]) << row;
    }
}
