#include "document/score_edits.h"

#include "document/score_model.h"

namespace {
constexpr int kStaff = ScoreDocument::ColumnsPerStaff;
constexpr int kTrackRows = ScoreDocument::RowsPerTrack;

int CurrentTrackFirstRow(const ScoreDocument& doc) {
    return (doc.CurrentTrack - 1) * kTrackRows;
}

// Moves of every row also carry the spare row along: one block move per edit, and the spare row
// is neither drawn nor saved.
constexpr int kEveryRow = -1;

bool CursorStaffExists(const ScoreDocument& doc) {
    return doc.CurrentStaff >= 1 && doc.CurrentStaff <= doc.TotalStaves;
}
} // namespace

void ClearCurrentStaff(ScoreDocument& doc, StaffClear what) {
    bool allTracks = true, notes = true, techniques = true, marks = false;
    switch (what) {
    case StaffClear::ClearStaffallall:
        marks = true;
        break;
    case StaffClear::clearstaffallnorepeats:
        break;
    case StaffClear::clearstaffallnotes:
        techniques = false;
        break;
    case StaffClear::clearstaffalltech:
        notes = false;
        break;
    case StaffClear::clearstaffcurrentall:
        allTracks = false, marks = true;
        break;
    case StaffClear::clearstaffcurrentnorepeats:
        allTracks = false;
        break;
    case StaffClear::clearstaffcurrentnotes:
        allTracks = false, techniques = false;
        break;
    case StaffClear::clearstaffcurrenttech:
        allTracks = false, notes = false;
        break;
    }
    const int first = (doc.CurrentStaff - 1) * kStaff;
    const int firstRow = allTracks ? 0 : CurrentTrackFirstRow(doc);
    const int rowCount = allTracks ? doc.FileDataYSize : kTrackRows;
    if (notes)
        doc.NoteGrid.ClearColumns(first, kStaff, firstRow, rowCount);
    if (techniques)
        doc.TechniqueGrid.ClearColumns(first, kStaff, firstRow, rowCount);
    if (marks)
        doc.BarMarks.ClearRange(first, kStaff);
}

bool DeleteCurrentStaff(ScoreDocument& doc, const std::function<void()>& leftArrow) {
    if (doc.TotalStaves <= 1 || !CursorStaffExists(doc))
        return false;
    ClearCurrentStaff(doc, StaffClear::ClearStaffallall);

    // Columns from the deleted staff's first up to X - 32 take the column 32 on; the last of
    // them takes the spare column.
    const int first = (doc.CurrentStaff - 1) * kStaff;
    const int count = doc.FileDataXSize - kStaff - first + 1;
    doc.NoteGrid.CopyColumns(first + kStaff, count, first);
    doc.TechniqueGrid.CopyColumns(first + kStaff, count, first);
    doc.BarMarks.CopyRange(first + kStaff, count, first);
    --doc.TotalStaves;
    doc.ResizeScoreArrays(doc.FileDataXSize - kStaff, doc.FileDataYSize);

    while (doc.CurrentStaff > doc.TotalStaves) {
        const int staff = doc.CurrentStaff, column = doc.CurrentNoteNumber;
        if (leftArrow)
            leftArrow();
        if (doc.CurrentStaff == staff && doc.CurrentNoteNumber == column && !doc.CursorLeft())
            break;
    }
    return true;
}

bool NewStaffAtEnd(ScoreDocument& doc) {
    return doc.AppendStaff();
}

bool NewStaffAfterCurrent(ScoreDocument& doc) {
    if (!CursorStaffExists(doc) || !doc.AppendStaff())
        return false;
    const int next = doc.CurrentStaff * kStaff; // first column of the staff after the cursor's
    const int count = doc.TotalStaves * kStaff - (next + kStaff);
    doc.NoteGrid.CopyColumns(next, count, next + kStaff);
    doc.TechniqueGrid.CopyColumns(next, count, next + kStaff);
    doc.BarMarks.CopyRange(next, count, next + kStaff);
    doc.NoteGrid.ClearColumns(next, kStaff);
    doc.TechniqueGrid.ClearColumns(next, kStaff);
    doc.BarMarks.ClearRange(next, kStaff);
    return true;
}

bool NewStaffBeforeCurrent(ScoreDocument& doc) {
    if (!CursorStaffExists(doc) || !doc.AppendStaff())
        return false;
    const int first = (doc.CurrentStaff - 1) * kStaff;
    const int count = doc.FileDataXSize - (first + kStaff);
    doc.NoteGrid.CopyColumns(first, count, first + kStaff);
    doc.TechniqueGrid.CopyColumns(first, count, first + kStaff);
    doc.BarMarks.CopyRange(first, count, first + kStaff);
    ClearCurrentStaff(doc, StaffClear::ClearStaffallall);
    return true;
}

bool InsertColumn(ScoreDocument& doc, bool allTracks) {
    // Marks move only on all tracks, so only there does a mark in the last column need room.
    if (doc.EnsureRoomAtEnd(allTracks, allTracks) == ScoreDocument::Room::Full)
        return false;
    const int x = doc.TotalStaves * kStaff;
    doc.GetCurrentXPosition();
    const int at = doc.FileXPosition;
    const int count = x - at;
    if (count <= 0 || at < 0)
        return true;
    const int firstRow = allTracks ? 0 : CurrentTrackFirstRow(doc);
    const int rowCount = allTracks ? kEveryRow : kTrackRows;
    doc.NoteGrid.MoveColumns(at, count, at + 1, firstRow, rowCount);
    doc.TechniqueGrid.MoveColumns(at, count, at + 1, firstRow, rowCount);
    if (allTracks) {
        // The cursor column keeps its mark until the Remove Bar key takes a separator or repeat
        // away, so any other text stays, as the key leaves it.
        doc.BarMarks.CopyRange(at, count, at + 1);
        doc.RemoveBarMarkAtCursor();
    }
    return true;
}

void RemoveColumn(ScoreDocument& doc, bool allTracks) {
    doc.GetCurrentXPosition();
    const int at = doc.FileXPosition;
    const int count = doc.TotalStaves * kStaff - at;
    if (count <= 0 || at < 0)
        return;
    const int firstRow = allTracks ? 0 : CurrentTrackFirstRow(doc);
    const int rowCount = allTracks ? kEveryRow : kTrackRows;
    doc.NoteGrid.CopyColumns(at + 1, count, at, firstRow, rowCount);
    doc.TechniqueGrid.CopyColumns(at + 1, count, at, firstRow, rowCount);
    if (allTracks)
        doc.BarMarks.CopyRange(at + 1, count, at);
}

bool InsertGapAfterCursor(ScoreDocument& doc) {
    // x is read before the room is made: after an append the shift starts at the first column
    // of the new staff.
    const int x = doc.TotalStaves * kStaff;
    if (doc.EnsureRoomAtEnd(true, true) == ScoreDocument::Room::Full)
        return false;
    doc.GetCurrentXPosition();
    const int gap = doc.FileXPosition + 1;
    const int count = x - gap;
    if (gap < 1)
        return true;
    if (count > 0) {
        const int firstRow = CurrentTrackFirstRow(doc);
        doc.NoteGrid.MoveColumns(gap, count, gap + 1, firstRow, kTrackRows);
        doc.TechniqueGrid.MoveColumns(gap, count, gap + 1, firstRow, kTrackRows);
        doc.BarMarks.CopyRange(gap, count, gap + 1);
    }
    doc.BarMarks.Set(gap, "");
    return true;
}

void RemoveGapAfterCursor(ScoreDocument& doc) {
    doc.GetCurrentXPosition();
    const int gap = doc.FileXPosition + 1;
    const int count = doc.TotalStaves * kStaff - gap;
    if (count <= 0 || gap < 1)
        return;
    const int firstRow = CurrentTrackFirstRow(doc);
    doc.NoteGrid.CopyColumns(gap + 1, count, gap, firstRow, kTrackRows);
    doc.TechniqueGrid.CopyColumns(gap + 1, count, gap, firstRow, kTrackRows);
    doc.BarMarks.CopyRange(gap + 1, count, gap);
}
