#include "document/clip.h"

#include "edits_fixture.h"

#include <gtest/gtest.h>

namespace {
// The paste's insertion done the long way: one column at a time, with the room made before every
// single column move and the x of each insertion read at its start. The real paste inserts all
// columns in one move and must come to the same document.
void PasteOneColumnAtATime(ScoreDocument& doc, bool allTracks) {
    doc.GetCurrentXPosition();
    const int n = doc.CopyColumnCount;
    if (n + doc.FileXPosition > doc.FileDataXSize)
        doc.AppendStaff();
    const int first = allTracks ? 0 : (doc.CurrentTrack - 1) * 6;
    const int end = allTracks ? doc.FileDataYSize : first + 6;
    for (int k = 0; k < n; ++k) {
        int x = doc.TotalStaves * 32;
        doc.GetCurrentXPosition();
        while (x != doc.FileXPosition) {
            doc.EnsureRoomAtEnd(allTracks);
            for (int r = first; r < end; ++r) {
                doc.NoteGrid.Set(x, r, doc.NoteGrid.Get(x - 1, r));
                doc.TechniqueGrid.Set(x, r, doc.TechniqueGrid.Get(x - 1, r));
            }
            --x;
        }
        for (int r = first; r < end; ++r) {
            doc.NoteGrid.Set(doc.FileXPosition, r, "");
            doc.TechniqueGrid.Set(doc.FileXPosition, r, "");
        }
    }
    for (int i = 0; i < n; ++i)
        for (int r = first; r < end; ++r) {
            doc.NoteGrid.Set(doc.FileXPosition + i, r, doc.ClipNotes.Get(i, r));
            doc.TechniqueGrid.Set(doc.FileXPosition + i, r, doc.ClipTechniques.Get(i, r));
        }
}

// The document's columns and rows (the spare column and row left out: they are never saved).
std::string Document(const ScoreDocument& doc) {
    std::string s = std::to_string(doc.TotalStaves) + ";";
    for (int c = 0; c < doc.FileDataXSize; ++c) {
        s += doc.BarMarks.Get(c) + "|";
        for (int r = 0; r < doc.FileDataYSize; ++r)
            s += doc.NoteGrid.Get(c, r) + "/" + doc.TechniqueGrid.Get(c, r) + ",";
        s += "\n";
    }
    return s;
}
} // namespace

TEST(Clip, BeatCopiedAndPastedAtTheStartMovesEverythingButTheMarks) {
    ScoreDocument doc = SizedDocument(2, 2);
    for (int c = 0; c < 64; ++c) {
        doc.NoteGrid.Set(c, 0, std::to_string(c % 30));
        doc.TechniqueGrid.Set(c, 11, c == 37 ? "s" : "");
    }
    doc.BarMarks.Set(16, ".");
    doc.BarMarks.Set(37, "r");
    PlaceCursor(doc, 2, 5);
    CopyNextBeats(doc, 1);
    EXPECT_EQ(doc.CopyStartColumn, 37);
    EXPECT_EQ(doc.CopyColumnCount, 1);
    EXPECT_EQ(doc.ClipBarMarks.Get(0), "r");

    PlaceCursor(doc, 1, 0);
    EXPECT_TRUE(PasteProcedure(doc, true));
    EXPECT_EQ(doc.NoteGrid.Get(0, 0), "7"); // old column 37
    EXPECT_EQ(doc.TechniqueGrid.Get(0, 11), "s");
    for (int c = 1; c < 64; ++c)
        EXPECT_EQ(doc.NoteGrid.Get(c, 0), std::to_string((c - 1) % 30)) << c;
    EXPECT_EQ(doc.TechniqueGrid.Get(38, 11), "s");
    EXPECT_EQ(doc.BarMarks.Get(16), ".");
    EXPECT_EQ(doc.BarMarks.Get(37), "r");
    EXPECT_EQ(doc.BarMarks.Get(0), "");
    EXPECT_EQ(doc.CurrentNoteNumber, 0);
    // The old last column held a note: a staff was appended for it.
    EXPECT_EQ(doc.TotalStaves, 3);
}

TEST(Clip, StaffPastedTwiceStandsThreeTimes) {
    ScoreDocument doc = SizedDocument(1, 1);
    doc.NoteGrid.Set(0, 0, "1");
    doc.NoteGrid.Set(31, 5, "2");
    PlaceCursor(doc, 1, 0);
    CopyCurrentStaff(doc);
    EXPECT_EQ(doc.CopyColumnCount, 32);
    EXPECT_TRUE(PasteProcedure(doc, true));
    // The note of the last column reached the last column of the appended staff during the
    // last insertion: room was made once more.
    EXPECT_EQ(doc.TotalStaves, 3);
    EXPECT_TRUE(PasteProcedure(doc, true));
    EXPECT_EQ(doc.TotalStaves, 4);
    EXPECT_EQ(doc.NoteGrid.Get(127, 5), "");
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(doc.NoteGrid.Get(s * 32, 0), "1") << s;
        EXPECT_EQ(doc.NoteGrid.Get(s * 32 + 31, 5), "2") << s;
    }
}

TEST(Clip, PasteBeforeAnyCopyChangesNothing) {
    ScoreDocument doc = SizedDocument(2, 1);
    doc.NoteGrid.Set(3, 0, "3");
    doc.BarMarks.Set(3, ".");
    PlaceCursor(doc, 1, 2);
    const std::string before = Snapshot(doc);
    EXPECT_TRUE(PasteProcedure(doc, true));
    EXPECT_TRUE(PasteProcedure(doc, false));
    EXPECT_EQ(Snapshot(doc), before);
}

TEST(Clip, CopyReachingPastTheEndTakesOnlyTheColumnsThereAre) {
    ScoreDocument doc = SizedDocument(1, 1);
    doc.NoteGrid.Set(30, 0, "4");
    doc.NoteGrid.Set(32, 0, "9"); // the spare column is never read
    doc.TechniqueGrid.Set(32, 0, "h");
    PlaceCursor(doc, 1, 29);
    CopyNextBeats(doc, 8);
    EXPECT_EQ(doc.CopyColumnCount, 3);
    EXPECT_EQ(doc.ClipNotes.Get(1, 0), "4");
    EXPECT_EQ(doc.ClipNotes.Get(3, 0), "");
    EXPECT_EQ(doc.ClipTechniques.Get(3, 0), "");

    // A new copy empties what the last one left in the clip.
    doc.CopyColumnCount = 0;
    CopyData(doc, 0, doc.FileDataYSize);
    EXPECT_EQ(doc.ClipNotes.Get(1, 0), "");
}

TEST(Clip, PasteOnTheCurrentTrackWritesThatTracksRowsOfTheClip) {
    ScoreDocument doc = SizedDocument(1, 2);
    doc.NoteGrid.Set(4, 0, "1");
    doc.NoteGrid.Set(4, 6, "2");
    doc.NoteGrid.Set(10, 0, "5");
    doc.NoteGrid.Set(10, 6, "6");
    PlaceCursor(doc, 1, 4, 1);
    CopyNextBeats(doc, 1);
    PlaceCursor(doc, 1, 8, 2);
    EXPECT_TRUE(PasteProcedure(doc, false));
    EXPECT_EQ(doc.NoteGrid.Get(8, 6), "2");
    EXPECT_EQ(doc.NoteGrid.Get(11, 6), "6");
    EXPECT_EQ(doc.NoteGrid.Get(8, 0), ""); // track 1 has not moved
    EXPECT_EQ(doc.NoteGrid.Get(10, 0), "5");
}

TEST(Clip, PasteInOneMoveEqualsInsertingColumnByColumn) {
    struct Case {
        const char* what;
        int staves, cursorStaff, cursorColumn, clipColumns;
        bool allTracks;
        std::vector<std::pair<int, int>> notes; // (column, row) holding a note
        int techniqueColumn;                    // -1 none
    };
    const std::vector<Case> cases = {
        {"32 columns at the last staff's column 10", 2, 2, 10, 32, true, {{40, 2}}, -1},
        {"8 columns, note just inside the last 8", 1, 1, 3, 8, true, {{24, 7}}, -1},
        {"8 columns, note just outside the last 8", 1, 1, 3, 8, true, {{23, 7}}, -1},
        {"note left of the cursor", 1, 1, 28, 8, true, {{27, 0}}, -1},
        {"current track, other track's note at the end", 1, 1, 3, 5, false, {{31, 8}}, -1},
        {"current track, own note at the end", 1, 1, 3, 5, false, {{31, 2}, {31, 8}}, -1},
        {"technique alone at the end", 2, 1, 0, 4, true, {}, 62},
        {"cursor on the last column", 1, 1, 31, 3, true, {{31, 1}, {30, 1}}, -1},
        {"cursor next to the last column", 1, 1, 30, 2, true, {{30, 4}}, -1},
        // The note reaches the new staff's last column during the last insertion.
        {"32 columns, note in the last column", 1, 1, 2, 32, true, {{31, 0}}, -1},
    };
    for (const Case& k : cases) {
        ScoreDocument doc = SizedDocument(k.staves, 2);
        for (auto [c, r] : k.notes)
            doc.NoteGrid.Set(c, r, std::to_string(c));
        if (k.techniqueColumn >= 0)
            doc.TechniqueGrid.Set(k.techniqueColumn, 3, "v");
        doc.BarMarks.Set(doc.FileDataXSize - 1, ".");
        doc.CopyStartColumn = 0;
        doc.CopyColumnCount = k.clipColumns;
        for (int j = 0; j < k.clipColumns; ++j)
            for (int r = 0; r < 12; ++r)
                doc.ClipNotes.Set(j, r, "c" + std::to_string(j));
        PlaceCursor(doc, k.cursorStaff, k.cursorColumn, 1);

        ScoreDocument reference = doc;
        PasteOneColumnAtATime(reference, k.allTracks);
        EXPECT_TRUE(PasteProcedure(doc, k.allTracks)) << k.what;
        EXPECT_EQ(Document(doc), Document(reference)) << k.what;
    }
}

TEST(Clip, PasteThatNeedsAStaffMoreIsRefusedAtTheLargestDocument) {
    ScoreDocument doc = SizedDocument(ScoreDocument::MaxStaves, 1);
    doc.NoteGrid.Set(doc.FileDataXSize - 2, 0, "4");
    doc.CopyColumnCount = 4;
    doc.ClipNotes.Set(0, 0, "1");
    PlaceCursor(doc, 1, 0);
    const std::string before = Snapshot(doc);
    EXPECT_FALSE(PasteProcedure(doc, true));
    EXPECT_EQ(Snapshot(doc), before);
    // With the end free the same paste goes in.
    doc.NoteGrid.Set(doc.FileDataXSize - 2, 0, "");
    EXPECT_TRUE(PasteProcedure(doc, true));
    EXPECT_EQ(doc.NoteGrid.Get(0, 0), "1");
}
