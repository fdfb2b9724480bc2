#include "document/score_edits.h"

#include <gtest/gtest.h>

namespace {
// Two tracks, two staves, cursor on track 1 column 0.
ScoreDocument TwoTracks() {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalStaves = 2;
    doc.TotalTracks = 2;
    doc.TrackIsInstrument.Redim(3);
    doc.ResizeScoreArrays(64, 12);
    doc.TrackNames = {"a", "b"};
    return doc;
}
} // namespace

TEST(ScoreEdits, InsertGapMovesOnlyTheCurrentTrackButEveryMark) {
    ScoreDocument doc = TwoTracks();
    doc.CurrentNoteNumber = 2;
    doc.NoteGrid.Set(3, 1, "7");
    doc.TechniqueGrid.Set(5, 2, "h");
    doc.NoteGrid.Set(3, 7, "9"); // track 2
    doc.BarMarks.Set(3, "|");
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(InsertGapAfterCursor(doc));
    EXPECT_EQ(doc.NoteGrid.Get(3, 1), "");
    EXPECT_EQ(doc.NoteGrid.Get(6, 1), "7");
    EXPECT_EQ(doc.TechniqueGrid.Get(8, 2), "h");
    EXPECT_EQ(doc.NoteGrid.Get(3, 7), "9");
    // The mark of the gap column was copied on each time, then emptied.
    EXPECT_EQ(doc.BarMarks.Get(6), "|");
    for (int c = 3; c <= 5; ++c)
        EXPECT_EQ(doc.BarMarks.Get(c), "") << c;
    EXPECT_EQ(doc.TotalStaves, 2);
}

TEST(ScoreEdits, InsertGapAppendsAStaffWhenAnyTrackEndsInANote) {
    ScoreDocument doc = TwoTracks();
    doc.NoteGrid.Set(63, 8, "3"); // track 2's last column
    doc.NoteGrid.Set(63, 0, "5"); // track 1's last column
    ASSERT_TRUE(InsertGapAfterCursor(doc));
    EXPECT_EQ(doc.TotalStaves, 3);
    EXPECT_EQ(doc.NoteGrid.Get(64, 0), "5");
    EXPECT_EQ(doc.NoteGrid.Get(63, 8), "3");
}

TEST(ScoreEdits, RemoveGapTakesTheColumnAndItsMark) {
    ScoreDocument doc = TwoTracks();
    doc.NoteGrid.Set(1, 0, "1"); // the removed column
    doc.NoteGrid.Set(4, 0, "4");
    doc.TechniqueGrid.Set(2, 0, "b");
    doc.BarMarks.Set(1, "|");
    doc.BarMarks.Set(5, "|");
    doc.NoteGrid.Set(4, 6, "8");
    doc.NoteGrid.Set(63, 0, "e");
    RemoveGapAfterCursor(doc);
    EXPECT_EQ(doc.NoteGrid.Get(1, 0), "");
    EXPECT_EQ(doc.TechniqueGrid.Get(1, 0), "b");
    EXPECT_EQ(doc.NoteGrid.Get(3, 0), "4");
    EXPECT_EQ(doc.BarMarks.Get(1), "");
    EXPECT_EQ(doc.BarMarks.Get(4), "|");
    EXPECT_EQ(doc.NoteGrid.Get(4, 6), "8");
    EXPECT_EQ(doc.NoteGrid.Get(62, 0), "e");
    EXPECT_EQ(doc.NoteGrid.Get(63, 0), ""); // from the spare column
}

TEST(ScoreEdits, CursorOnTheLastColumnMovesNothing) {
    ScoreDocument doc = TwoTracks();
    doc.CurrentStaff = 2;
    doc.CurrentNoteNumber = 31;
    doc.NoteGrid.Set(62, 0, "2");
    RemoveGapAfterCursor(doc);
    ASSERT_TRUE(InsertGapAfterCursor(doc));
    EXPECT_EQ(doc.NoteGrid.Get(62, 0), "2");
    EXPECT_EQ(doc.TotalStaves, 2);
}
