/*
 * Runs the staff and column edits on small documents and checks where notes, techniques and bar
 * marks end up. Staff s covers columns (s - 1) * 32 to s * 32 - 1 and track t covers rows (t - 1)
 * * 6 to t * 6 - 1, so staff 2 is columns 32 to 63 and track 2 is rows 6 to 11. A column has one
 * bar mark, shared by the tracks. Tests size a document, fill cells and place the cursor before
 * the edit, because the edit takes its staff, column and track from there.
 */
#include "document/score_edits.h"

#include "edits_fixture.h"

#include <gtest/gtest.h>

TEST(ScoreEdits, ClearVariantsEmptyTheirScopeOfTheCursorStaff) {
    struct Case {
        StaffClear what;
        // What stays in staff 2 afterwards: track 1's note and technique, track 2's, the mark.
        bool note1, tech1, note2, tech2, mark;
    };
    const Case cases[] = {
        {StaffClear::ClearStaffallall, false, false, false, false, false},
        {StaffClear::clearstaffallnorepeats, false, false, false, false, true},
        {StaffClear::clearstaffallnotes, false, true, false, true, true},
        {StaffClear::clearstaffalltech, true, false, true, false, true},
        // Marks are shared: the current-track item with marks wipes them for every track.
        {StaffClear::clearstaffcurrentall, true, true, false, false, false},
        {StaffClear::clearstaffcurrentnorepeats, true, true, false, false, true},
        {StaffClear::clearstaffcurrentnotes, true, true, false, true, true},
        {StaffClear::clearstaffcurrenttech, true, true, true, false, true},
    };
    for (const Case& k : cases) {
        ScoreDocument doc = SizedDocument(3, 2);
        // Fills the 3 staves and 12 rows completely, so a cell cleared outside the scope shows up
        // as well as one left behind inside it.
        for (int c = 0; c < 96; ++c) {
            doc.BarMarks.Set(c, ".");
            for (int r = 0; r < 12; ++r) {
                doc.NoteGrid.Set(c, r, "5");
                doc.TechniqueGrid.Set(c, r, "h");
            }
        }
        // The cursor is on track 2, so the current-track variants may touch rows 6 to 11 but not
        // rows 0 to 5.
        PlaceCursor(doc, 2, 7, 2);
        ClearCurrentStaff(doc, k.what);
        const int what = int(k.what);
        // First, middle and last column of staff 2; rows 0, 5, 6 and 11 used below are the outer
        // rows of the two tracks.
        for (int c : {32, 47, 63}) {
            EXPECT_EQ(doc.NoteGrid.Get(c, 0) == "5", k.note1) << what << " col " << c;
            EXPECT_EQ(doc.TechniqueGrid.Get(c, 5) == "h", k.tech1) << what << " col " << c;
            EXPECT_EQ(doc.NoteGrid.Get(c, 6) == "5", k.note2) << what << " col " << c;
            EXPECT_EQ(doc.TechniqueGrid.Get(c, 11) == "h", k.tech2) << what << " col " << c;
            EXPECT_EQ(doc.BarMarks.Get(c) == ".", k.mark) << what << " col " << c;
        }
        // The staves around it and the cursor are untouched.
        for (int c : {31, 64})
            EXPECT_TRUE(doc.NoteGrid.Get(c, 6) == "5" && doc.TechniqueGrid.Get(c, 0) == "h" &&
                        doc.BarMarks.Get(c) == ".")
                << what << " col " << c;
        EXPECT_EQ(doc.CurrentStaff, 2);
        EXPECT_EQ(doc.CurrentNoteNumber, 7);
    }
}

TEST(ScoreEdits, DeleteLastStaffWalksTheCursorLeftOntoTheNewLastStaff) {
    ScoreDocument doc = SizedDocument(3, 1);
    doc.NoteGrid.Set(64 + 2, 0, "9");
    PlaceCursor(doc, 3, 5, 1, 4);
    int presses = 0;
    // The callback stands for a left key press. Five presses take column 5 to 0 and the sixth
    // wraps to column 31 of staff 2, which makes the 6 expected below.
    EXPECT_TRUE(DeleteCurrentStaff(doc, [&] {
        ++presses;
        doc.CursorLeft();
    }));
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.FileDataXSize, 64);
    EXPECT_EQ(doc.CurrentStaff, 2);
    EXPECT_EQ(doc.CurrentNoteNumber, 31);
    EXPECT_EQ(doc.StringNumber, 4);
    EXPECT_EQ(presses, 6);
    EXPECT_EQ(doc.NoteGrid.Get(64, 0), "");

    // A key handler that does not move the cursor (none wired yet) still ends the walk.
    ScoreDocument still = SizedDocument(2, 1);
    PlaceCursor(still, 2, 3);
    // With a callback that does nothing the cursor would stay on staff 2 for good, so the deletion
    // has to place it on the last column of staff 1 itself.
    EXPECT_TRUE(DeleteCurrentStaff(still, [] {}));
    EXPECT_EQ(still.CurrentStaff, 1);
    EXPECT_EQ(still.CurrentNoteNumber, 31);
}

TEST(ScoreEdits, DeleteMiddleStaffMovesLaterStavesWithTheirMarks) {
    ScoreDocument doc = SizedDocument(3, 2);
    doc.NoteGrid.Set(40, 0, "1");       // deleted
    doc.NoteGrid.Set(64 + 3, 7, "12");  // staff 3 -> staff 2
    doc.TechniqueGrid.Set(95, 11, "s"); // last column
    doc.BarMarks.Set(64, "r");
    doc.BarMarks.Set(90, "r2");
    PlaceCursor(doc, 2, 9, 2);
    // Columns 64 to 95 move left by 32: the note at 67 goes to 35, the technique at 95 to 63, and
    // the marks at 64 and 90 to 32 and 58.
    EXPECT_TRUE(DeleteCurrentStaff(doc));
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.NoteGrid.Get(32 + 3, 7), "12");
    EXPECT_EQ(doc.TechniqueGrid.Get(63, 11), "s");
    EXPECT_EQ(doc.BarMarks.Get(32), "r");
    EXPECT_EQ(doc.BarMarks.Get(58), "r2");
    EXPECT_EQ(doc.NoteGrid.Get(40, 0), "");
    EXPECT_EQ(doc.BarMarks.Get(64), ""); // the new spare column
    // Staff number 2 still exists, so the cursor keeps its place and now stands on the former
    // staff 3.
    EXPECT_EQ(doc.CurrentStaff, 2);
    EXPECT_EQ(doc.CurrentNoteNumber, 9);
}

TEST(ScoreEdits, DeleteTheOnlyStaffChangesNothing) {
    ScoreDocument doc = SizedDocument(1, 1);
    doc.NoteGrid.Set(3, 2, "7");
    doc.BarMarks.Set(3, ".");
    PlaceCursor(doc, 1, 3);
    const std::string before = Snapshot(doc);
    EXPECT_FALSE(DeleteCurrentStaff(doc));
    EXPECT_EQ(Snapshot(doc), before);
}

TEST(ScoreEdits, NewStaffBeforeAfterAndAtEnd) {
    struct Case {
        const char* what;
        bool (*edit)(ScoreDocument&);
        int cursorStaff;
        // Where the contents of old staves 1, 2 and 3 stand afterwards (staff numbers).
        int staffOf[3];
        int emptyStaff;
    };
    // With {1, 3, 4} old staff 2 stands at staff 3 and old staff 3 at staff 4, which leaves staff
    // 2 for the empty one.
    const Case cases[] = {
        {"at end", NewStaffAtEnd, 2, {1, 2, 3}, 4},
        {"after staff 2", NewStaffAfterCurrent, 2, {1, 2, 4}, 3},
        {"after the last", NewStaffAfterCurrent, 3, {1, 2, 3}, 4},
        {"before staff 2", NewStaffBeforeCurrent, 2, {1, 3, 4}, 2},
        {"before staff 1", NewStaffBeforeCurrent, 1, {2, 3, 4}, 1},
    };
    for (const Case& k : cases) {
        ScoreDocument doc = SizedDocument(3, 2);
        // The contents sit on the first column, the last column and one between, so a block copied
        // one column short or shifted shows. The note also carries the number of its old staff.
        for (int s = 0; s < 3; ++s) {
            doc.NoteGrid.Set(s * 32 + 4, 9, std::to_string(s + 1));
            doc.TechniqueGrid.Set(s * 32 + 31, 0, "v");
            doc.BarMarks.Set(s * 32, ".");
        }
        PlaceCursor(doc, k.cursorStaff, 6);
        EXPECT_TRUE(k.edit(doc)) << k.what;
        EXPECT_EQ(doc.TotalStaves, 4) << k.what;
        for (int s = 0; s < 3; ++s) {
            const int first = (k.staffOf[s] - 1) * 32;
            EXPECT_EQ(doc.NoteGrid.Get(first + 4, 9), std::to_string(s + 1)) << k.what;
            EXPECT_EQ(doc.TechniqueGrid.Get(first + 31, 0), "v") << k.what;
            EXPECT_EQ(doc.BarMarks.Get(first), ".") << k.what;
        }
        const int empty = (k.emptyStaff - 1) * 32;
        for (int c = empty; c < empty + 32; ++c) {
            EXPECT_EQ(doc.BarMarks.Get(c), "") << k.what << " col " << c;
            for (int r = 0; r < 12; ++r)
                EXPECT_TRUE(doc.NoteGrid.IsEmpty(c, r) && doc.TechniqueGrid.IsEmpty(c, r))
                    << k.what << " col " << c;
        }
        // The cursor keeps its number, not its contents: after an insert before staff 2 it stands
        // on the new empty staff.
        EXPECT_EQ(doc.CurrentStaff, k.cursorStaff) << k.what;
        EXPECT_EQ(doc.CurrentNoteNumber, 6) << k.what;
    }
}

TEST(ScoreEdits, InsertColumnMovesTheScopeRightAndAppendsWhenTheEndIsFull) {
    // Insert on all tracks at a column with a separator: the mark moves with its column and the
    // new column has none.
    ScoreDocument doc = SizedDocument(2, 2);
    doc.BarMarks.Set(10, ".");
    doc.BarMarks.Set(20, "r3");
    doc.NoteGrid.Set(10, 1, "3");
    doc.TechniqueGrid.Set(10, 7, "b1.0");
    PlaceCursor(doc, 1, 10);
    EXPECT_TRUE(InsertColumn(doc, true));
    EXPECT_EQ(doc.BarMarks.Get(10), "");
    EXPECT_EQ(doc.BarMarks.Get(11), ".");
    EXPECT_EQ(doc.BarMarks.Get(21), "r3");
    EXPECT_EQ(doc.NoteGrid.Get(11, 1), "3");
    EXPECT_EQ(doc.TechniqueGrid.Get(11, 7), "b1.0");
    EXPECT_EQ(doc.NoteGrid.Get(10, 1), "");
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.CurrentNoteNumber, 10);

    struct Case {
        const char* what;
        bool allTracks;
        int lastRow;    // row of the content in the document's last column
        bool technique; // the content is a technique, else a note
        bool appends;
        int expectedColumn; // where that content stands afterwards
    };
    // The last column is 31. Content inside the scope moves to 32, the first column of the
    // appended staff; a note of track 2 stays at 31 when just track 1 moves.
    const Case cases[] = {
        {"all tracks, note of track 2", true, 8, false, true, 32},
        {"this track, note of track 2", false, 8, false, false, 31},
        {"this track, note of track 1", false, 2, false, true, 32},
        // A technique alone would otherwise slide into the spare column and be lost.
        {"all tracks, technique", true, 8, true, true, 32},
    };
    for (const Case& k : cases) {
        ScoreDocument d = SizedDocument(1, 2);
        CellGrid& grid = k.technique ? d.TechniqueGrid : d.NoteGrid;
        grid.Set(31, k.lastRow, "7");
        d.NoteGrid.Set(12, 0, "4");
        PlaceCursor(d, 1, 5, 1);
        EXPECT_TRUE(InsertColumn(d, k.allTracks)) << k.what;
        EXPECT_EQ(d.TotalStaves, k.appends ? 2 : 1) << k.what;
        EXPECT_EQ(grid.Get(k.expectedColumn, k.lastRow), "7") << k.what;
        EXPECT_EQ(d.NoteGrid.Get(13, 0), "4") << k.what;
    }
}

TEST(ScoreEdits, RemoveColumnTakesTheCursorColumnAway) {
    ScoreDocument doc = SizedDocument(1, 2);
    doc.BarMarks.Set(4, ".");
    doc.BarMarks.Set(9, "r");
    doc.NoteGrid.Set(9, 0, "1");
    doc.NoteGrid.Set(9, 6, "2");
    doc.NoteGrid.Set(31, 6, "8");
    PlaceCursor(doc, 1, 4, 2);
    // For one track, rows 6 to 11 close up and the marks stay, since they belong to the other
    // track too.
    RemoveColumn(doc, false);
    EXPECT_EQ(doc.NoteGrid.Get(9, 0), "1"); // track 1 untouched
    EXPECT_EQ(doc.NoteGrid.Get(8, 6), "2");
    EXPECT_EQ(doc.NoteGrid.Get(30, 6), "8");
    EXPECT_EQ(doc.NoteGrid.Get(31, 6), ""); // from the spare column
    EXPECT_EQ(doc.BarMarks.Get(4), ".");

    // Now the rows of both tracks and the marks close up, so the separator at the cursor goes and
    // track 2's first note moves a second time, from 8 to 7.
    RemoveColumn(doc, true);
    EXPECT_EQ(doc.BarMarks.Get(4), "");
    EXPECT_EQ(doc.BarMarks.Get(8), "r");
    EXPECT_EQ(doc.NoteGrid.Get(8, 0), "1");
    EXPECT_EQ(doc.NoteGrid.Get(7, 6), "2");
    EXPECT_EQ(doc.TotalStaves, 1);
}

TEST(ScoreEdits, GapAfterCursorMovesTheTrackAndTheMarksOnly) {
    ScoreDocument doc = SizedDocument(1, 2);
    PlaceCursor(doc, 1, 3, 2);
    doc.NoteGrid.Set(3, 6, "5");
    doc.BarMarks.Set(4, ".");
    doc.NoteGrid.Set(5, 7, "6");
    doc.NoteGrid.Set(5, 0, "9"); // another track
    // Three gaps shift the mark from 4 to 7 and track 2's later note from 5 to 8, while the cursor
    // column itself stays.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(InsertGapAfterCursor(doc));
    EXPECT_EQ(doc.BarMarks.Get(7), ".");
    for (int c : {4, 5, 6})
        EXPECT_EQ(doc.BarMarks.Get(c), "") << c;
    EXPECT_EQ(doc.NoteGrid.Get(3, 6), "5");
    EXPECT_EQ(doc.NoteGrid.Get(8, 7), "6");
    EXPECT_EQ(doc.NoteGrid.Get(5, 7), "");
    EXPECT_EQ(doc.NoteGrid.Get(5, 0), "9");

    RemoveGapAfterCursor(doc);
    EXPECT_EQ(doc.BarMarks.Get(6), ".");
    EXPECT_EQ(doc.NoteGrid.Get(7, 7), "6");

    // A separator just after the cursor goes with the removed gap.
    ScoreDocument mark = SizedDocument(1, 1);
    PlaceCursor(mark, 1, 3);
    mark.BarMarks.Set(4, ".");
    // Columns from 5 on close up over column 4, so the mark there is overwritten and must not be
    // pulled onto the cursor column.
    RemoveGapAfterCursor(mark);
    EXPECT_EQ(mark.BarMarks.Get(4), "");
    EXPECT_EQ(mark.BarMarks.Get(3), "");

    // A note of any track in the last column makes room first; the old last column moves into
    // the new staff.
    ScoreDocument full = SizedDocument(1, 2);
    full.NoteGrid.Set(31, 1, "2");
    full.NoteGrid.Set(31, 8, "3");
    PlaceCursor(full, 1, 10, 1);
    EXPECT_TRUE(InsertGapAfterCursor(full));
    EXPECT_EQ(full.TotalStaves, 2);
    EXPECT_EQ(full.NoteGrid.Get(32, 1), "2");
    EXPECT_EQ(full.NoteGrid.Get(31, 8), "3");
}

TEST(ScoreEdits, EditsThatNeedAStaffMoreAreRefusedAtTheLargestDocument) {
    ScoreDocument doc = SizedDocument(ScoreDocument::MaxStaves, 1);
    const int last = doc.FileDataXSize - 1;
    // A note in the last column means that an insert has to append a staff first, which is
    // impossible at MaxStaves.
    doc.NoteGrid.Set(last, 0, "4");
    doc.BarMarks.Set(last - 1, ".");
    PlaceCursor(doc, 5, 0);
    // One snapshot serves the six calls, so a refusal must come before the first cell moves; a
    // partial shift would also show through the mark beside the last column.
    const std::string before = Snapshot(doc);
    EXPECT_FALSE(InsertColumn(doc, true));
    EXPECT_FALSE(InsertColumn(doc, false));
    EXPECT_FALSE(InsertGapAfterCursor(doc));
    EXPECT_FALSE(NewStaffAtEnd(doc));
    EXPECT_FALSE(NewStaffAfterCurrent(doc));
    EXPECT_FALSE(NewStaffBeforeCurrent(doc));
    EXPECT_EQ(Snapshot(doc), before);
}
