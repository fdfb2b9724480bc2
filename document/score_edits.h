#pragma once
// Column operations on the current track that the note-length buttons use. Neither redraws.
#include "document/score_model.h"

// Opens one empty column right after the cursor on the current track's rows; the current
// track's later cells and every later bar mark move one column right. A note in the last
// column on any track appends a staff first. Returns false (no change) when the document is at
// its largest and the last column is occupied.
bool InsertGapAfterCursor(ScoreDocument& doc);

// Removes the column right after the cursor on the current track's rows, together with its bar
// mark; later cells and marks move one column left and the last column takes the spare one.
void RemoveGapAfterCursor(ScoreDocument& doc);
