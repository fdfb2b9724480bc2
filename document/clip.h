#pragma once
// The copy buffer: the next one to eight columns from the cursor, or the cursor's staff, copied
// with every track's rows, and pasted at the cursor by first inserting as many empty columns.
// The clip lives in the document (it follows every resize and survives a new document). Copying
// changes nothing in the document; none of these redraws.
class ScoreDocument;

// Copies CopyColumnCount columns from CopyStartColumn on, rows yStart..yLimit - 1, into the clip,
// after emptying it. A count that reaches past the document's columns is cut to the columns
// there are, so the spare column and beyond are never read.
void CopyData(ScoreDocument& doc, int yStart, int yLimit);
// Copy the next... `beats` (1..8) columns from the cursor.
void CopyNextBeats(ScoreDocument& doc, int beats);
// Copy current Staff.
void CopyCurrentStaff(ScoreDocument& doc);

// Inserts the clip's columns at the cursor and writes the clip into them, on every row or on the
// current track's rows (with the clip's own row numbers). Bar marks stay in their columns and the
// cursor stays on the first pasted column. A paste before any copy changes nothing. Returns
// false, changing nothing, when the document would need a staff more than it can hold.
bool PasteProcedure(ScoreDocument& doc, bool allTracks);
