/*
 * Checks adding and deleting tracks by building small documents, changing them and comparing the
 * lists, grids and cursor afterwards. Track numbers start at 1, while the lists and
 * TrackIsInstrument count from 0, and each track owns six consecutive rows of the note, technique
 * and tuning data. A deletion therefore has to shift names, flags and rows together, or later
 * tracks would take on each other's settings.
 */
#include "document/tracks.h"

#include "edits_fixture.h"

#include <gtest/gtest.h>

TEST(Tracks, AddedTrackIsCompleteBeforeAnyoneSelectsIt) {
    for (bool percussion : {false, true}) {
        ScoreDocument doc = SizedDocument(2, 1);
        doc.NoteGrid.Set(5, 0, "3");
        doc.TechniqueGrid.Set(5, 6, "h"); // the spare row: must not show in the new track
        EXPECT_EQ(AddTrack(doc, percussion), 2);
        EXPECT_EQ(doc.TotalTracks, 2);
        EXPECT_EQ(doc.FileDataYSize, 12);
        EXPECT_EQ(doc.CurrentTrack, 1); // the caller's selection switches
        EXPECT_EQ(doc.TrackNames, QStringList({"Untitled Track", "Untitled Track"}));
        EXPECT_EQ(doc.TrackInstruments.value(1), "24");
        EXPECT_EQ(doc.TrackVolumes.value(1), "127");
        for (int r = 0; r < 12; ++r)
            EXPECT_EQ(doc.TrackTuning.Get(r), 13) << r;
        EXPECT_EQ(doc.TrackIsInstrument.Get(0), true);
        // The flag is true for a six-string track, so a percussion track stores false.
        EXPECT_EQ(doc.TrackIsInstrument.Get(1), !percussion);
        EXPECT_EQ(doc.NoteGrid.Get(5, 0), "3");
        for (int c = 0; c < 64; ++c)
            for (int r = 6; r < 12; ++r)
                EXPECT_TRUE(doc.NoteGrid.IsEmpty(c, r) && doc.TechniqueGrid.IsEmpty(c, r))
                    << c << "," << r;
    }
}

TEST(Tracks, DeletingATrackMovesTheLaterTracksUp) {
    ScoreDocument doc = SizedDocument(2, 3);
    doc.TrackNames = {"A", "B", "C"};
    doc.TrackInstruments = {"1", "2", "3"};
    doc.TrackVolumes = {"101", "102", "103"};
    for (int t = 0; t < 3; ++t) {
        doc.TrackIsInstrument.Set(t, t != 1);
        for (int s = 0; s < 6; ++s) {
            // Every row gets its own tuning and note: track 2 starts at row 6 with tuning 16 and
            // note "6". After the first track goes, row r must show 16 + r and the note r + 6.
            doc.TrackTuning.Set(t * 6 + s, 10 + t * 6 + s);
            doc.NoteGrid.Set(63, t * 6 + s, std::to_string(t * 6 + s));
            doc.TechniqueGrid.Set(0, t * 6 + s, "t" + std::to_string(t));
        }
    }
    // Bar marks belong to columns, not to tracks, so this one must outlive the deletion.
    doc.BarMarks.Set(8, ".");
    PlaceCursor(doc, 2, 4, 1, 3);

    EXPECT_TRUE(DeleteTrack(doc, 1));
    EXPECT_EQ(doc.TotalTracks, 2);
    EXPECT_EQ(doc.FileDataYSize, 12);
    EXPECT_EQ(doc.TrackNames, QStringList({"B", "C"}));
    EXPECT_EQ(doc.TrackInstruments, QStringList({"2", "3"}));
    EXPECT_EQ(doc.TrackVolumes, QStringList({"102", "103"}));
    EXPECT_EQ(doc.TrackIsInstrument.Get(0), false);
    EXPECT_EQ(doc.TrackIsInstrument.Get(1), true);
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(doc.TrackTuning.Get(r), 16 + r) << r;
        EXPECT_EQ(doc.NoteGrid.Get(63, r), std::to_string(r + 6)) << r;
        EXPECT_EQ(doc.TechniqueGrid.Get(0, r), "t" + std::to_string(r / 6 + 1)) << r;
    }
    EXPECT_EQ(doc.BarMarks.Get(8), ".");
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.CurrentStaff, 2);
    EXPECT_EQ(doc.CurrentNoteNumber, 4);
    EXPECT_EQ(doc.StringNumber, 3);

    // The last track: nothing moves, the first stays as it was.
    EXPECT_TRUE(DeleteTrack(doc, 2));
    EXPECT_EQ(doc.TrackNames, QStringList({"B"}));
    // Row 11 held the "11"; the first deletion moved it to row 5, and the second must not touch
    // it.
    EXPECT_EQ(doc.NoteGrid.Get(63, 5), "11");
    EXPECT_EQ(doc.FileDataYSize, 6);
}

TEST(Tracks, TheOnlyTrackAndMissingTracksCannotBeDeleted) {
    ScoreDocument doc = SizedDocument(1, 1);
    doc.NoteGrid.Set(1, 1, "1");
    const std::string before = Snapshot(doc);
    EXPECT_FALSE(DeleteTrack(doc, 1));
    EXPECT_EQ(Snapshot(doc), before);
    EXPECT_EQ(doc.TrackNames.size(), 1);

    ScoreDocument two = SizedDocument(1, 2);
    // With two tracks the valid numbers are 1 and 2, so 0 and 3 lie just outside.
    EXPECT_FALSE(DeleteTrack(two, 0));
    EXPECT_FALSE(DeleteTrack(two, 3));
    EXPECT_EQ(two.TotalTracks, 2);
}
