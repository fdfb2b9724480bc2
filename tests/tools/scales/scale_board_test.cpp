#include "tools/scales/scale_board.h"

#include <gtest/gtest.h>

namespace {
PatternDigits Digits(const char* text) {
    return PatternDigitsFrom(QString::fromLatin1(text));
}
constexpr const char* kMajor = "024990249912499124992459999999";

std::vector<int> LitFrets(const ScaleBoard& board, int s) {
    std::vector<int> frets;
    for (int f = 0; f < BoardFrets; ++f)
        if (board.DotVisible(s, f))
            frets.push_back(f);
    return frets;
}
QStringList Labels(const ScaleBoard& board, int s) {
    QStringList labels;
    for (int k = 0; k < 5; ++k)
        labels.append(board.Label(s, k));
    return labels;
}
} // namespace

TEST(ScaleBoard, KeysShiftThePatternFromE) {
    ScaleBoard board;
    struct Case {
        const char* key;
        std::vector<int> lowFrets;
        QStringList lowLabels, bLabels;
    } cases[] = {
        {"E", {0, 2, 4}, {"0", "2", "4", "", ""}, {"2", "4", "5", "", ""}},
        {"A", {5, 7, 9}, {"5", "7", "9", "", ""}, {"7", "9", "10", "", ""}},
        {"D#", {11, 13, 15}, {"11", "13", "15", "", ""}, {"13", "15", "16", "", ""}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(board.ShowScalePattern(KeyOffset(c.key), Digits(kMajor)));
        EXPECT_EQ(LitFrets(board, 0), c.lowFrets) << c.key;
        EXPECT_EQ(Labels(board, 0), c.lowLabels) << c.key;
        EXPECT_EQ(Labels(board, 4), c.bLabels) << c.key;
        EXPECT_EQ(Labels(board, 5), QStringList(5, "")) << c.key;
        EXPECT_TRUE(LitFrets(board, 5).empty());
    }
    // The highest fret a scale reaches is 16; frets 17 and 18 never light.
    ASSERT_TRUE(board.ShowScalePattern(11, Digits("555555555555555555555555555555")));
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(LitFrets(board, s), std::vector<int>{16});
}

TEST(ScaleBoard, AnythingButDigitsLeavesTheBoardEmpty) {
    ScaleBoard board;
    for (const char* pattern : {"999999999999999999999999999999", "678999999999999999999999999999",
                                "a24990249912499124992459999999", "02499024991249912499245999999",
                                "024990249 12499124992459999999", ""}) {
        board.ShowScalePattern(0, Digits(kMajor));
        board.ShowScalePattern(0, Digits(pattern));
        for (int s = 0; s < 6; ++s) {
            EXPECT_TRUE(LitFrets(board, s).empty()) << pattern;
            EXPECT_EQ(Labels(board, s), QStringList(5, "")) << pattern;
        }
    }
    EXPECT_FALSE(board.ShowScalePattern(0, Digits("a24990249912499124992459999999")));
    // Repeated digits light one dot and show the number twice.
    ASSERT_TRUE(board.ShowScalePattern(0, Digits("339999999999999999999999999999")));
    EXPECT_EQ(LitFrets(board, 0), std::vector<int>{3});
    EXPECT_EQ(Labels(board, 0), (QStringList{"3", "3", "", "", ""}));
}

TEST(ScaleBoard, LeftHandedViewMirrorsFretsZeroTo17) {
    ScaleBoard board;
    EXPECT_EQ(board.ViewCaption(), "LH");
    board.ShowScalePattern(0, Digits(kMajor));
    board.Command3_Click();
    EXPECT_EQ(board.ViewCaption(), "RH");
    EXPECT_EQ(board.DotLeft(0), 5760);
    EXPECT_EQ(board.DotLeft(4), 4410);
    EXPECT_EQ(board.DotLeft(17), -60);
    EXPECT_EQ(board.DotLeft(18), 6120);
    EXPECT_EQ(LitFrets(board, 0), (std::vector<int>{0, 2, 4})); // the dots keep their state
    board.Command3_Click();
    EXPECT_EQ(board.ViewCaption(), "LH");
    EXPECT_EQ(board.DotLeft(0), -60);
    EXPECT_EQ(board.DotLeft(4), 1320);
    EXPECT_EQ(board.DotLeft(18), 6120);
    EXPECT_EQ(ScaleBoard::DotTop(0), 450);
    EXPECT_EQ(ScaleBoard::DotTop(5), 0);
}

TEST(ScaleBoard, OnlyTheLabelUnderTheMouseIsRed) {
    ScaleBoard board;
    board.HoverLabel(0, 1);
    board.HoverLabel(5, 4);
    EXPECT_FALSE(board.LabelRed(0, 1));
    EXPECT_TRUE(board.LabelRed(5, 4));
    board.ResetNoteLabels();
    EXPECT_FALSE(board.LabelRed(5, 4));
}
