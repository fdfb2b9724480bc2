#pragma once
// The toolbar's note lengths: a note lasts until the next note of its track, so a length is set
// by moving that next note.
#include "document/score_model.h"

// Distance from the cursor column to the next column holding a note on the current track;
// 0 when none follows within TotalStaves * 32 columns.
int NextNoteDistance(ScoreDocument& doc);

// Moves the current track's next note to `columns` from the cursor. Returns false when no note
// follows: nothing changed and nothing needs redrawing.
bool ApplyNoteLength(ScoreDocument& doc, int columns);
