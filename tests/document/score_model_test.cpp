/*
 * Checks how ScoreDocument sizes, clears and keeps its arrays, and how cursor and row arithmetic
 * work on them. A document of s staves and t tracks has s * 32 columns and t * 6 rows, and its
 * note and technique grids hold one spare column and one spare row beyond that, so a new document
 * has 33 by 7 cells. What lies in the spare cells matters because a later growth can turn them
 * into real ones. The helpers build a reset document or one of a chosen size; the tests then set
 * cells and cursor fields directly and call a method.
 */
#include "document/score_model.h"

#include <gtest/gtest.h>

namespace {

// The click hint is set before the reset and must survive it, since NewDocumentStatusText puts it
// after the track name.
ScoreDocument NewDocument() {
    ScoreDocument doc;
    doc.strClickToChange = "(click to change)";
    doc.ResetToNewDocument();
    return doc;
}

// A document of `staves` staves and `tracks` tracks, as the document reader sizes it.
ScoreDocument Sized(int staves, int tracks) {
    ScoreDocument doc = NewDocument();
    // ResizeScoreArrays is given cell sizes, so the two counts are set by hand: 2 staves and 2
    // tracks mean 64 columns and 12 rows.
    doc.TotalStaves = staves;
    doc.TotalTracks = tracks;
    doc.TrackIsInstrument.Redim(tracks + 1);
    doc.ResizeScoreArrays(staves * 32, tracks * 6);
    return doc;
}

void ExpectAllEmpty(const ScoreDocument& doc) {
    // Runs up to and including the sizes, so that the spare column and row are checked as well.
    for (int c = 0; c <= doc.FileDataXSize; ++c) {
        EXPECT_EQ(doc.BarMarks.Get(c), "") << c;
        for (int r = 0; r <= doc.FileDataYSize; ++r) {
            EXPECT_EQ(doc.NoteGrid.Get(c, r), "") << c << "," << r;
            EXPECT_EQ(doc.TechniqueGrid.Get(c, r), "") << c << "," << r;
        }
    }
}

} // namespace

TEST(ScoreModel, NewDocumentIsOneEmptyStaffOfOneTrack) {
    ScoreDocument doc = NewDocument();
    EXPECT_EQ(doc.flTitle, "Untitled");
    EXPECT_EQ(doc.flAuthor, "Anonymous");
    EXPECT_EQ(doc.flSpeed, 480);
    EXPECT_FALSE(doc.flBoost);
    EXPECT_EQ(doc.flNotes, "");
    EXPECT_EQ(doc.flreverb, 1);
    EXPECT_FALSE(doc.HasFileName);
    EXPECT_EQ(doc.TotalStaves, 1);
    EXPECT_EQ(doc.TotalTracks, 1);
    EXPECT_EQ(doc.FileDataXSize, 32);
    EXPECT_EQ(doc.FileDataYSize, 6);
    EXPECT_EQ(doc.TopStaff, 0);
    EXPECT_EQ(doc.CurrentStaff, 1);
    EXPECT_EQ(doc.CurrentTrack, 1);
    EXPECT_EQ(doc.CurrentNoteNumber, 0);
    EXPECT_EQ(doc.StringNumber, 0);

    EXPECT_EQ(doc.NoteGrid.ColumnCount(), 33);
    EXPECT_EQ(doc.NoteGrid.RowCount(), 7);
    EXPECT_EQ(doc.TechniqueGrid.ColumnCount(), 33);
    EXPECT_EQ(doc.TechniqueGrid.RowCount(), 7);
    EXPECT_EQ(doc.BarMarks.Count(), 33);
    ExpectAllEmpty(doc);
    ASSERT_EQ(doc.TrackTuning.Count(), 7);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(doc.TrackTuning.Get(r), 13);
    EXPECT_EQ(doc.TrackTuning.Get(6), 0);
    ASSERT_EQ(doc.TrackIsInstrument.Count(), 2);
    EXPECT_TRUE(doc.TrackIsInstrument.Get(0));
    EXPECT_FALSE(doc.TrackIsInstrument.Get(1));
    EXPECT_EQ(doc.TrackNames, QStringList{"Untitled Track"});
    EXPECT_EQ(doc.TrackVolumes, QStringList{"127"});
    EXPECT_EQ(doc.TrackInstruments, QStringList{"24"});
    EXPECT_EQ(doc.NewDocumentStatusText(), "Untitled Track (click to change)");
    EXPECT_EQ(doc.ClipNotes.ColumnCount(), 33);
    EXPECT_EQ(doc.ClipBarMarks.Count(), 33);
}

TEST(ScoreModel, NewDocumentLeavesNothingOfThePreviousOneButTheClip) {
    ScoreDocument doc = Sized(2, 2);
    doc.flTitle = "Old";
    doc.HasFileName = true;
    doc.PlayMode = 2;
    doc.CurrentStaff = 2;
    doc.TrackNames = QStringList{"Lead", "Drums"};
    doc.NoteGrid.Set(0, 0, "5");
    doc.TechniqueGrid.Set(32, 0, "h"); // lands in the new spare column
    doc.TechniqueGrid.Set(3, 6, "s");  // lands in the new spare row
    doc.BarMarks.Set(32, "r2");
    doc.ClipNotes.Set(1, 2, "7");
    doc.ClipBarMarks.Set(4, ".");
    doc.CopyColumnCount = 5;

    // The reset goes from 64 by 12 cells to 32 by 6. Growing the document can bring back
    // techniques and marks left in spare cells, so the reset has to leave those empty too.
    doc.ResetToNewDocument();

    EXPECT_EQ(doc.flTitle, "Untitled");
    EXPECT_FALSE(doc.HasFileName);
    EXPECT_EQ(doc.CurrentStaff, 1);
    EXPECT_EQ(doc.TrackNames, QStringList{"Untitled Track"});
    ExpectAllEmpty(doc);
    EXPECT_EQ(doc.PlayMode, 2);
    EXPECT_EQ(doc.ClipNotes.Get(1, 2), "7");
    EXPECT_EQ(doc.ClipBarMarks.Get(4), ".");
    EXPECT_EQ(doc.CopyColumnCount, 5);
}

TEST(ScoreModel, GrowingKeepsTheOldStaffAndAddsEmptyColumns) {
    ScoreDocument doc = NewDocument();
    for (int c = 0; c < 32; ++c) {
        // Notes and techniques run in opposite diagonals, c = 7 giving rows 1 and 4, so swapped
        // grids or a mixed-up row and column show.
        doc.NoteGrid.Set(c, c % 6, "3");
        doc.TechniqueGrid.Set(c, 5 - c % 6, "v");
    }
    doc.BarMarks.Set(31, ".");
    ASSERT_TRUE(doc.AppendStaff());
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.FileDataXSize, 64);
    for (int c = 0; c < 32; ++c) {
        EXPECT_EQ(doc.NoteGrid.Get(c, c % 6), "3");
        EXPECT_EQ(doc.TechniqueGrid.Get(c, 5 - c % 6), "v");
    }
    EXPECT_EQ(doc.BarMarks.Get(31), ".");
    for (int c = 32; c <= 64; ++c) {
        EXPECT_EQ(doc.BarMarks.Get(c), "");
        for (int r = 0; r <= 6; ++r) {
            EXPECT_EQ(doc.NoteGrid.Get(c, r), "");
            EXPECT_EQ(doc.TechniqueGrid.Get(c, r), "");
        }
    }
}

TEST(ScoreModel, ShrinkingDropsTheLastStaffOfEveryArray) {
    ScoreDocument doc = Sized(3, 1);
    for (int c = 0; c <= 96; ++c) {
        doc.NoteGrid.Set(c, 0, "1");
        doc.TechniqueGrid.Set(c, 0, "t");
        doc.BarMarks.Set(c, ".");
        doc.ClipBarMarks.Set(c, "r");
    }
    doc.TotalStaves = 2;
    doc.ResizeScoreArrays(64, 6);
    EXPECT_EQ(doc.NoteGrid.ColumnCount(), 65);
    for (int c = 0; c < 64; ++c) {
        EXPECT_EQ(doc.NoteGrid.Get(c, 0), "1");
        EXPECT_EQ(doc.TechniqueGrid.Get(c, 0), "t");
        EXPECT_EQ(doc.BarMarks.Get(c), ".");
        EXPECT_EQ(doc.ClipBarMarks.Get(c), "r");
    }
    // Column 64 is the new spare and 65 onward lie beyond the arrays; reading there gives an empty
    // string.
    for (int c = 64; c < 96; ++c) {
        EXPECT_EQ(doc.NoteGrid.Get(c, 0), "") << c;
        EXPECT_EQ(doc.TechniqueGrid.Get(c, 0), "") << c;
        EXPECT_EQ(doc.BarMarks.Get(c), "") << c;
        EXPECT_EQ(doc.ClipBarMarks.Get(c), "") << c;
    }
}

TEST(ScoreModel, SpareCellsOfTechniquesAndMarksReappearAfterAppendButNotNotes) {
    ScoreDocument doc = NewDocument();
    // Column 32 is the spare of a one-staff document and becomes the first column of staff 2. The
    // note put there is gone after the append, while the technique and the marks come into view.
    doc.NoteGrid.Set(32, 1, "7");
    doc.TechniqueGrid.Set(32, 1, "h");
    doc.BarMarks.Set(32, "r3");
    doc.ClipBarMarks.Set(32, ".");
    doc.ClipNotes.Set(32, 1, "9"); // the clip's column 32 never survives
    doc.NoteGrid.Set(2, 6, "4");   // the spare row stays spare while the rows stay
    doc.TechniqueGrid.Set(2, 6, "m");
    ASSERT_TRUE(doc.AppendStaff());
    EXPECT_EQ(doc.NoteGrid.Get(2, 6), "");
    EXPECT_EQ(doc.TechniqueGrid.Get(2, 6), "");
    EXPECT_EQ(doc.NoteGrid.Get(32, 1), "");
    EXPECT_EQ(doc.TechniqueGrid.Get(32, 1), "h");
    EXPECT_EQ(doc.BarMarks.Get(32), "r3");
    EXPECT_EQ(doc.ClipBarMarks.Get(32), ".");
    EXPECT_EQ(doc.ClipNotes.Get(32, 1), "");
    EXPECT_EQ(doc.ClipNotes.ColumnCount(), 33);

    // The same for the spare row when a track is added.
    ScoreDocument rows = NewDocument();
    rows.NoteGrid.Set(4, 6, "2");
    rows.TechniqueGrid.Set(4, 6, "s");
    rows.ClipNotes.Set(4, 6, "2");
    rows.TotalTracks = 2;
    rows.ResizeScoreArrays(32, 12);
    EXPECT_EQ(rows.NoteGrid.Get(4, 6), "");
    EXPECT_EQ(rows.TechniqueGrid.Get(4, 6), "s");
    EXPECT_EQ(rows.ClipNotes.Get(4, 6), "2");
    EXPECT_EQ(rows.ClipNotes.RowCount(), 13);
}

TEST(ScoreModel, TuningFollowsTheRows) {
    ScoreDocument doc = NewDocument();
    doc.TrackTuning.Set(5, 11);
    // Twelve rows make 13 tuning elements; the added ones start at 0 rather than 13, so a new
    // track's tuning has to be set separately.
    doc.ResizeScoreArrays(32, 12);
    ASSERT_EQ(doc.TrackTuning.Count(), 13);
    EXPECT_EQ(doc.TrackTuning.Get(5), 11);
    EXPECT_EQ(doc.TrackTuning.Get(0), 13);
    for (int r = 6; r <= 12; ++r)
        EXPECT_EQ(doc.TrackTuning.Get(r), 0);

    // On a shrink the new spare element keeps its value.
    doc.TrackTuning.Set(6, 13);
    doc.ResizeScoreArrays(32, 6);
    ASSERT_EQ(doc.TrackTuning.Count(), 7);
    EXPECT_EQ(doc.TrackTuning.Get(6), 13);
}

TEST(ScoreModel, SizesBeyondSixteenBitsAreRefused) {
    ScoreDocument doc = NewDocument();
    // 32768 is 1024 * 32, one above the largest signed 16-bit value, whereas MaxStaves, 1023,
    // gives 32736. A refused call leaves sizes and arrays alone.
    EXPECT_FALSE(doc.ResizeScoreArrays(32768, 6));
    EXPECT_FALSE(doc.ResizeScoreArrays(32, -1));
    EXPECT_EQ(doc.FileDataXSize, 32);
    EXPECT_EQ(doc.NoteGrid.ColumnCount(), 33);
}

TEST(ScoreModel, TheLastStaffAllowedCannotBeFollowedByAnother) {
    ScoreDocument doc = Sized(ScoreDocument::MaxStaves - 1, 1);
    ASSERT_TRUE(doc.AppendStaff());
    EXPECT_EQ(doc.TotalStaves, 1023);
    EXPECT_EQ(doc.FileDataXSize, 1023 * 32);

    const int last = doc.FileDataXSize - 1;
    doc.NoteGrid.Set(last, 0, "4");
    // AppendStaff reports the limit by false and EnsureRoomAtEnd by Full, so that a caller can
    // give up before content leaves the last column.
    EXPECT_FALSE(doc.AppendStaff());
    EXPECT_EQ(doc.EnsureRoomAtEnd(true), ScoreDocument::Room::Full);
    EXPECT_EQ(doc.TotalStaves, 1023);
    EXPECT_EQ(doc.FileDataXSize, 1023 * 32);
    EXPECT_EQ(doc.NoteGrid.ColumnCount(), 1023 * 32 + 1);
    EXPECT_EQ(doc.NoteGrid.Get(last, 0), "4");
}

TEST(ScoreModel, RoomAtEndLooksAtTheScopeOfTheInsert) {
    using Room = ScoreDocument::Room;
    struct Case {
        const char* what;
        int row;        // -1: no cell
        bool technique; // the cell is in TechniqueGrid, else NoteGrid
        bool mark;      // a bar mark in the last column
        bool allTracks;
        bool marksMove;
        Room expected;
    };
    // The cursor is on track 1, rows 0 to 5, so rows 6 and 8 belong to the other track and row 12
    // is the spare. A mark counts when marks move with the insert and is ignored when they stay.
    const Case cases[] = {
        {"empty last column", -1, false, false, true, true, Room::Free},
        {"note of another track, current track only", 8, false, false, false, false, Room::Free},
        {"note of another track, all tracks", 8, false, false, true, false, Room::Appended},
        {"note of the current track", 3, false, false, false, false, Room::Appended},
        {"technique of the current track", 5, true, false, false, false, Room::Appended},
        {"technique of another track, current only", 6, true, false, false, false, Room::Free},
        {"note in the spare row", 12, false, false, true, true, Room::Free},
        {"bar mark, marks stay", -1, false, true, true, false, Room::Free},
        {"bar mark, marks move", -1, false, true, true, true, Room::Appended},
    };
    for (const Case& k : cases) {
        ScoreDocument doc = Sized(1, 2);
        const int last = doc.FileDataXSize - 1;
        if (k.row >= 0)
            (k.technique ? doc.TechniqueGrid : doc.NoteGrid).Set(last, k.row, "1");
        if (k.mark)
            doc.BarMarks.Set(last, "r2");
        EXPECT_EQ(doc.EnsureRoomAtEnd(k.allTracks, k.marksMove), k.expected) << k.what;
        EXPECT_EQ(doc.TotalStaves, k.expected == Room::Appended ? 2 : 1) << k.what;
        EXPECT_EQ(doc.FileDataXSize, doc.TotalStaves * 32) << k.what;
    }
}

TEST(ScoreModel, CursorPositionAndLeftStepWithStaffWrap) {
    ScoreDocument doc = Sized(3, 1);
    doc.CurrentStaff = 3;
    doc.CurrentNoteNumber = 5;
    // Columns count from 0 through the whole document: (3 - 1) * 32 + 5 = 69.
    doc.GetCurrentXPosition();
    EXPECT_EQ(doc.FileXPosition, 69);

    struct Step {
        int staff, column;
        bool moves;
        int staffAfter, columnAfter;
    };
    // In the middle step column 0 of staff 2 wraps to column 31 of staff 1; at the very first
    // column the cursor stays and the method returns false.
    const Step steps[] = {{2, 7, true, 2, 6}, {2, 0, true, 1, 31}, {1, 0, false, 1, 0}};
    for (const Step& s : steps) {
        doc.CurrentStaff = s.staff;
        doc.CurrentNoteNumber = s.column;
        EXPECT_EQ(doc.CursorLeft(), s.moves);
        EXPECT_EQ(doc.CurrentStaff, s.staffAfter);
        EXPECT_EQ(doc.CurrentNoteNumber, s.columnAfter);
    }

    // After deleting the last staff the cursor stands beyond the arrays: stepping left brings
    // it to the last column of the new last staff.
    doc.TotalStaves = 2;
    doc.ResizeScoreArrays(64, 6);
    doc.CurrentStaff = 3;
    doc.CurrentNoteNumber = 4;
    // Four steps reach column 0 and the fifth enters staff 2. The assertion ends the test if a
    // step fails, which keeps the loop from running forever.
    while (doc.CurrentStaff > doc.TotalStaves)
        ASSERT_TRUE(doc.CursorLeft());
    EXPECT_EQ(doc.CurrentStaff, 2);
    EXPECT_EQ(doc.CurrentNoteNumber, 31);
}

TEST(ScoreModel, RemovingTheBarMarkAtTheCursor) {
    struct Case {
        const char* mark;
        bool removed;
    };
    // The separator and the r marks, with or without a number, are removed; other text stays and
    // gives false, as does an empty cell.
    const Case cases[] = {{".", true}, {"r", true}, {"r12", true}, {"", false}, {"x", false}};
    for (const Case& k : cases) {
        ScoreDocument doc = Sized(2, 1);
        doc.CurrentStaff = 2;
        doc.CurrentNoteNumber = 3;
        // Column 35 is (2 - 1) * 32 + 3. No call of GetCurrentXPosition comes before the removal,
        // so the method must work the column out itself.
        doc.BarMarks.Set(35, k.mark);
        EXPECT_EQ(doc.RemoveBarMarkAtCursor(), k.removed) << k.mark;
        EXPECT_EQ(doc.BarMarks.Get(35), k.removed ? "" : k.mark);
    }
    ScoreDocument doc = Sized(1, 1);
    // Staff 5 points to column 128 while the array ends at 32, so the method has to refuse a
    // column out of range.
    doc.CurrentStaff = 5; // beyond the arrays
    EXPECT_FALSE(doc.RemoveBarMarkAtCursor());
}

TEST(ScoreModel, KeysAndRows) {
    ScoreDocument doc = Sized(1, 2);
    // RowOf takes tracks from 1 and strings from 0: (2 - 1) * 6 + 5 = 11.
    doc.TrackTuning.Set(ScoreDocument::RowOf(2, 5), 11); // drop D on the second track
    doc.TrackTuning.Set(ScoreDocument::RowOf(1, 0), 13);
    EXPECT_EQ(ScoreDocument::RowOf(2, 5), 11);
    // A key is the open string's key plus the second argument plus the tuning minus 13. Row 3
    // gives 50 + 2 + 0 and row 11 gives 40 + 3 - 2.
    EXPECT_EQ(doc.KeyOf(0, 0), 64);
    EXPECT_EQ(doc.KeyOf(3, 2), 52);
    EXPECT_EQ(doc.KeyOf(11, 3), 3 + 40 - 2);
    EXPECT_EQ(doc.KeyOf(12, 0), 64 - 13); // the spare row has no tuning yet
}
