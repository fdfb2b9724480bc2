#include "editor/note_length.h"

#include <gtest/gtest.h>

namespace {
// Track 1 of two has a note at column 7 and a technique at column 3; track 2 a note at 5.
ScoreDocument NoteAtSeven() {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalTracks = 2;
    doc.TrackIsInstrument.Redim(3);
    doc.ResizeScoreArrays(32, 12);
    doc.NoteGrid.Set(7, 4, "5");
    doc.TechniqueGrid.Set(3, 2, ".");
    doc.NoteGrid.Set(5, 9, "2");
    return doc;
}
} // namespace

TEST(NoteLength, MovesTheNextNoteOfTheCurrentTrack) {
    struct Case {
        int columns, noteAt, techniqueAt; // -1: the technique went with a removed column
    };
    for (const Case c : {Case{8, 8, 4}, Case{2, 2, -1}, Case{16, 16, 12}, Case{3, 3, -1},
                         Case{7, 7, 3}}) {
        ScoreDocument doc = NoteAtSeven();
        ASSERT_TRUE(ApplyNoteLength(doc, c.columns)) << c.columns;
        EXPECT_EQ(doc.NoteGrid.Get(c.noteAt, 4), "5") << c.columns;
        EXPECT_EQ(NextNoteDistance(doc), c.columns);
        int techniques = 0;
        for (int col = 0; col <= doc.FileDataXSize; ++col)
            techniques += doc.TechniqueGrid.Get(col, 2) == ".";
        EXPECT_EQ(techniques, c.techniqueAt < 0 ? 0 : 1) << c.columns;
        if (c.techniqueAt >= 0) {
            EXPECT_EQ(doc.TechniqueGrid.Get(c.techniqueAt, 2), ".") << c.columns;
        }
        EXPECT_EQ(doc.NoteGrid.Get(5, 9), "2") << c.columns; // the other track stays
    }
}

TEST(NoteLength, NoLaterNoteChangesNothing) {
    ScoreDocument doc = NoteAtSeven();
    doc.CurrentNoteNumber = 7; // the note is under the cursor, none after it
    EXPECT_EQ(NextNoteDistance(doc), 0);
    EXPECT_FALSE(ApplyNoteLength(doc, 4));
    EXPECT_EQ(doc.NoteGrid.Get(7, 4), "5");
    doc.CurrentTrack = 2;
    doc.CurrentNoteNumber = 0;
    EXPECT_EQ(NextNoteDistance(doc), 5); // a drum key or any mark counts like a fret
}

TEST(NoteLength, LengtheningBeforeAFullLastColumnAppendsAStaff) {
    ScoreDocument doc = NoteAtSeven();
    doc.NoteGrid.Set(31, 10, "9"); // track 2's last column
    ASSERT_TRUE(ApplyNoteLength(doc, 16));
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.NoteGrid.Get(16, 4), "5");
    EXPECT_EQ(doc.NoteGrid.Get(31, 10), "9");
}
