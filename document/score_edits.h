#pragma once
// Column and staff edits around the cursor, as plain operations on the document. None of them
// redraws: the main window's handlers run `refreshdrawing` and `SetDebugLabel` afterwards.
//
// Every range of columns moves as a whole: each cell ends with the content its source had before
// the edit began. A cell outside the arrays is skipped. An edit that would need one more staff
// in a document that already has the most staves it can hold is refused and changes nothing.
#include <functional>

class ScoreDocument;

// The eight Clear Current Staff items, named after their menu controls.
enum class StaffClear {
    ClearStaffallall,           // all tracks: notes, techniques and marks
    clearstaffallnorepeats,     // all tracks: notes and techniques
    clearstaffallnotes,         // all tracks: notes
    clearstaffalltech,          // all tracks: techniques
    clearstaffcurrentall,       // current track: notes, techniques, and the marks of every track
    clearstaffcurrentnorepeats, // current track: notes and techniques
    clearstaffcurrentnotes,     // current track: notes
    clearstaffcurrenttech,      // current track: techniques
};

// Empties what the item names in the 32 columns of the cursor's staff. Marks are shared by all
// tracks, so the current-track item that includes them clears them for every track.
void ClearCurrentStaff(ScoreDocument& doc, StaffClear what);

// Delete Current Staff once the document has more than one staff (with one staff the caller asks
// whether to clear it instead): the staff goes, later staves move up, and while the cursor
// stands beyond the last staff `leftArrow` runs (the editor's left-arrow key, which also scrolls
// the view). A left arrow that does not move the cursor is stepped by the model instead, so the
// walk always ends. Returns false, changing nothing, with a single staff.
bool DeleteCurrentStaff(ScoreDocument& doc, const std::function<void()>& leftArrow = {});

// New Staff: at the end, after the cursor's staff, or before it (the cursor then stands on the
// new staff). The cursor keeps its staff number and column. False when no staff can be added.
bool NewStaffAtEnd(ScoreDocument& doc);
bool NewStaffAfterCurrent(ScoreDocument& doc);
bool NewStaffBeforeCurrent(ScoreDocument& doc);

// Insert Note: an empty column at the cursor, everything from the cursor on one column right, on
// every row or on the current track's rows. On all tracks the marks move too and the new column
// has none. A staff is appended first when the last column would be pushed out.
bool InsertColumn(ScoreDocument& doc, bool allTracks);
// Remove Note: the cursor column goes and later columns move one left; the last column takes the
// spare column. On all tracks the marks move too.
void RemoveColumn(ScoreDocument& doc, bool allTracks);

// One empty column just after the cursor on the current track's rows; the marks from there on
// (shared by all tracks) move one right and the gap has none. False when refused.
bool InsertGapAfterCursor(ScoreDocument& doc);
// The column just after the cursor goes on the current track's rows, with its mark; later cells
// and marks move one left.
void RemoveGapAfterCursor(ScoreDocument& doc);
