#include "tools/chords/chord_calculator.h"

#include <gtest/gtest.h>

namespace {
IntervalMask Mask(const char* text) {
    return ParseIntervalMask(QByteArray(text));
}

std::string Labels(const ChordDisplay& d) {
    std::string out;
    for (const auto& l : d.labels)
        out += l.toStdString();
    return out;
}

// Visible dots per string, low E first, as "frets|frets|...", with the red ones marked "r".
std::string Dots(const ChordDisplay& d) {
    std::string out;
    for (int s = 0; s < StringCount; ++s) {
        if (s)
            out += '|';
        for (int row = 0; row < DotRows; ++row) {
            if (d.dots[s][row].visible)
                out += std::to_string(row) + (d.dots[s][row].red ? "r" : "");
        }
    }
    return out;
}

const char* Maj = "1000100100000000000000";
const char* Minor = "1001000100000000000000";
const char* Min7 = "1001000100100000000000";
} // namespace

TEST(ChordCalculator, ChordsByKeyTypeAndStyle) {
    struct Case {
        const char* key;
        const char* mask;
        CalculatorStyle style;
        const char* labels;
        const char* dots;
    };
    using S = CalculatorStyle;
    const Case cases[] = {
        {"C", Maj, S::FavorOpen, "032010", "0|3r|2|0|1|0"},
        {"C", Maj, S::FavorBarre, "332013", "3|3r|2|0|1|3"},
        {"C", Maj, S::ShowAll, "032010", "03|3r|2|0|1|03"},
        {"G", Maj, S::FavorOpen, "320003", "3r|2|0|0|0|3"},
        // The root's dot (low E open) is thinned away by the barre choice.
        {"E", Maj, S::FavorBarre, "422404", "4|2|2|4|0|4"},
        {"D#", Maj, S::FavorOpen, "311043", "3|1|1r|0|4|3"},
        {"D#", Maj, S::FavorBarre, "311343", "3|1|1r|3|4|3"},
        {"A", Minor, S::ShowAll, "002210", "0|0r3|2|2|1|0"},
        // The open A of B m7 is chosen over the red root.
        {"B", Min7, S::FavorOpen, "200202", "2|0|0|2|0|2"},
        // Root and fifth only leave the B string unlit: open dot when thinned, none for all.
        {"A", "1000000100000000000000", S::ShowAll, "002200", "0|0r|2|2||0"},
        {"A", "1000000100000000000000", S::FavorOpen, "002200", "0|0r|2|2|0|0"},
        // A key outside the twelve counts as A.
        {"H", Minor, S::ShowAll, "002210", "0|0r3|2|2|1|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.mask);
        const ChordDisplay d = CalculateChord(NoteIndexOf(c.key), Mask(c.mask), c.style);
        EXPECT_EQ(Labels(d), c.labels);
        EXPECT_EQ(Dots(d), c.dots);
    }
}

TEST(ChordCalculator, NoteBoxesIntervalBoxesAndStaff) {
    const ChordDisplay d = CalculateChord(NoteIndexOf("C"), Mask(Maj), CalculatorStyle::FavorOpen);
    std::array<bool, 12> notes{};
    notes[NoteIndexOf("C")] = notes[NoteIndexOf("E")] = notes[NoteIndexOf("G")] = true;
    EXPECT_EQ(d.notes, notes);
    EXPECT_EQ(d.redNote, NoteIndexOf("C"));
    EXPECT_TRUE(d.intervals[0] && d.intervals[4] && d.intervals[7]);
    EXPECT_EQ(std::count(d.intervals.begin(), d.intervals.end(), true), 3);
    EXPECT_EQ(d.staffImages, (1u << mnC) | (1u << mnE) | (1u << mnG));

    EXPECT_EQ(StaffImagesOf(NoteIndexOf("C#")), (1u << mnC) | (1u << mnCs));
    EXPECT_EQ(StaffImagesOf(NoteIndexOf("D#")), (1u << mnD) | (1u << mnDs));
    EXPECT_EQ(StaffImagesOf(NoteIndexOf("B")), 1u << mnB);
}

TEST(ChordCalculator, UpperPositionsFoldOntoTheOctave) {
    IntervalMask third{}, tenth{};
    third[4] = 1;
    tenth[16] = 1;
    const auto a = CalculateChord(3, third, CalculatorStyle::ShowAll);
    const auto b = CalculateChord(3, tenth, CalculatorStyle::ShowAll);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(Dots(a), Dots(b));
    EXPECT_FALSE(b.intervals[4]);
    EXPECT_TRUE(b.intervals[16]);
}

TEST(ChordCalculator, ForgivingMaskReading) {
    // A short line calculates like the full mask.
    EXPECT_EQ(Mask("10001001"), Mask(Maj));
    // Non-digits give 0; digits other than 1 are kept but count as absent.
    const IntervalMask odd = Mask("2a00100100");
    EXPECT_EQ(odd[0], 2);
    EXPECT_EQ(odd[1], 0);
    const ChordDisplay d = CalculateChord(NoteIndexOf("C"), odd, CalculatorStyle::FavorOpen);
    EXPECT_FALSE(d.intervals[0]);
    EXPECT_TRUE(d.notes[NoteIndexOf("C")]); // the root is always in the chord, in red
    EXPECT_EQ(d.redNote, NoteIndexOf("C"));
    EXPECT_EQ(Labels(d), "032010");

    // An empty mask shows the root alone.
    const ChordDisplay root = CalculateChord(NoteIndexOf("C"), Mask(""), CalculatorStyle::ShowAll);
    EXPECT_EQ(Dots(root), "|3r|||1|");
    EXPECT_EQ(Labels(root), "030010");
}

TEST(ChordCalculator, TitlesAndStyles) {
    EXPECT_EQ(ChordTitle("C", "m7", CalculatorStyle::FavorOpen), "C m7 (Open)");
    EXPECT_EQ(ChordTitle("A", "Maj", CalculatorStyle::FavorBarre), "A Maj (Barre)");
    EXPECT_EQ(ChordTitle("G#", "6 9", CalculatorStyle::ShowAll), "G# 6 9 (All Notes)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<int>(StyleFromText(CalculatorStyleTexts[i])), i);
    EXPECT_EQ(StyleFromText("typed"), CalculatorStyle::FavorOpen);
}
