#include "tools/chords/chord_addition.h"

#include "chord_test_support.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

namespace {
struct AdditionFixture : ::testing::Test {
    FakeHost host;
    std::vector<QString> notices;
    const int column = 32 + 5; // staff 2, column 5
    void SetUp() override {
        host.doc.ResetToNewDocument();
        host.doc.AppendStaff();
        host.doc.CurrentStaff = 2;
        host.doc.CurrentNoteNumber = 5;
        host.doc.StringNumber = 2;
        for (int s = 0; s < 6; ++s)
            host.doc.NoteGrid.Set(column, s, "5");
        host.doc.TechniqueGrid.Set(column, 0, "h");
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString&) {
            notices.push_back(prompt);
            return vbOK;
        });
    }
    std::vector<std::string> Column() const {
        std::vector<std::string> cells;
        for (int s = 0; s < 6; ++s)
            cells.push_back(host.doc.NoteGrid.Get(column, s));
        return cells;
    }
};
using ChordAddition = AdditionFixture;
} // namespace

TEST_F(ChordAddition, WritesTheChordHighEFirstThroughNoteEntry) {
    ASSERT_TRUE(AddChordAtCursor(host, {"0", "3", "2", "0", "1", "0"}, "L183"));
    EXPECT_EQ(Column(), (std::vector<std::string>{"0", "1", "0", "2", "3", "0"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"store 48 on 0", "store 49 on 1",
                                                    "store 48 on 2", "store 50 on 3",
                                                    "store 51 on 4", "store 48 on 5", "refresh"}));
    EXPECT_EQ(host.doc.TechniqueGrid.Get(column, 0), "h");
    EXPECT_EQ(host.doc.StringNumber, 2);
    EXPECT_EQ(host.doc.CurrentNoteNumber, 5);
    EXPECT_EQ(host.doc.CurrentStaff, 2);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ChordAddition, AClosedOrUnknownLabelLeavesItsCellEmpty) {
    ASSERT_TRUE(AddChordAtCursor(host, {" ", "3", "2", "0", "9", ""}, "L183"));
    EXPECT_EQ(Column(), (std::vector<std::string>{"", "", "0", "2", "3", ""}));
}

TEST_F(ChordAddition, DeleteEmptiesTheColumnOnly) {
    ASSERT_TRUE(DeleteChordAtCursor(host, "L183"));
    EXPECT_EQ(Column(), std::vector<std::string>(6, ""));
    EXPECT_EQ(host.doc.TechniqueGrid.Get(column, 0), "h");
    EXPECT_EQ(host.calls, std::vector<std::string>{"refresh"});
}

TEST_F(ChordAddition, APercussionTrackIsLeftAlone) {
    host.doc.TrackIsInstrument.Set(0, false);
    EXPECT_FALSE(AddChordAtCursor(host, {"0", "3", "2", "0", "1", "0"}, "L183"));
    EXPECT_FALSE(DeleteChordAtCursor(host, "L183"));
    EXPECT_EQ(notices, (std::vector<QString>{"L183", "L183"}));
    EXPECT_EQ(Column(), std::vector<std::string>(6, "5"));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ChordAddition, ArrowsAreTheEditorsArrowKeys) {
    for (int key : {AdderKeyUp, AdderKeyLeft, AdderKeyDown, AdderKeyRight})
        MoveCursorFromAdder(host, key);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"key 38 0", "key 37 0", "key 40 0", "key 39 0"}));
}
