/*
 * Changes a note's length by shifting the gap after the cursor until the track's next note stands
 * at the wanted distance.
 */
#include "editor/note_length.h"

#include "document/score_edits.h"

int NextNoteDistance(ScoreDocument& doc) {
    doc.GetCurrentXPosition();
    const int first = (doc.CurrentTrack - 1) * ScoreDocument::RowsPerTrack;
    const int limit = doc.TotalStaves * ScoreDocument::ColumnsPerStaff;
    for (int i = 1; i <= limit; ++i) {
        for (int r = first; r < first + ScoreDocument::RowsPerTrack; ++r)
            if (!doc.NoteGrid.IsEmpty(doc.FileXPosition + i, r))
                return i;
    }
    return 0;
}

bool ApplyNoteLength(ScoreDocument& doc, int columns) {
    const int i = NextNoteDistance(doc);
    if (i == 0)
        return false;
    // With the next note at 6 and columns 4 this runs twice; at 2 the insertion loop runs twice
    // unless refused.
    for (int k = i; k > columns; --k)
        RemoveGapAfterCursor(doc);
    for (int k = i; k < columns; ++k)
        if (!InsertGapAfterCursor(doc))
            break;
    return true;
}
