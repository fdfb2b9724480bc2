#include "document/score_edits.h"

namespace {
int FirstRow(const ScoreDocument& doc) {
    return (doc.CurrentTrack - 1) * ScoreDocument::RowsPerTrack;
}
} // namespace

bool InsertGapAfterCursor(ScoreDocument& doc) {
    const int x = doc.TotalStaves * ScoreDocument::ColumnsPerStaff;
    if (doc.EnsureRoomAtEnd(true) == ScoreDocument::Room::Full)
        return false;
    doc.GetCurrentXPosition();
    const int first = FirstRow(doc);
    for (int c = x; c >= doc.FileXPosition + 2; --c) {
        for (int r = first; r < first + ScoreDocument::RowsPerTrack; ++r) {
            doc.NoteGrid.Set(c, r, doc.NoteGrid.Get(c - 1, r));
            doc.NoteGrid.Set(c - 1, r, "");
            doc.TechniqueGrid.Set(c, r, doc.TechniqueGrid.Get(c - 1, r));
            doc.TechniqueGrid.Set(c - 1, r, "");
        }
        doc.BarMarks.Set(c, doc.BarMarks.Get(c - 1));
    }
    doc.BarMarks.Set(doc.FileXPosition + 1, "");
    return true;
}

void RemoveGapAfterCursor(ScoreDocument& doc) {
    doc.GetCurrentXPosition();
    const int first = FirstRow(doc);
    const int last = doc.TotalStaves * ScoreDocument::ColumnsPerStaff - 1;
    for (int c = doc.FileXPosition + 1; c <= last; ++c) {
        for (int r = first; r < first + ScoreDocument::RowsPerTrack; ++r) {
            doc.NoteGrid.Set(c, r, doc.NoteGrid.Get(c + 1, r));
            doc.TechniqueGrid.Set(c, r, doc.TechniqueGrid.Get(c + 1, r));
        }
        doc.BarMarks.Set(c, doc.BarMarks.Get(c + 1));
    }
}
