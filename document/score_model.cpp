#include "document/score_model.h"

#include <algorithm>

int ScoreDocument::OpenKey(int string) {
    static constexpr int keys[RowsPerTrack] = {64, 59, 55, 50, 45, 40};
    const int s = ((string % RowsPerTrack) + RowsPerTrack) % RowsPerTrack;
    return keys[s];
}

long long ScoreDocument::KeyOf(int row, long long fret) const {
    return fret + OpenKey(row) + (long long)TrackTuning.Get(row) - 13;
}

void ScoreDocument::ResetToNewDocument() {
    HasFileName = false;

    flTitle = QStringLiteral("Untitled");
    flAuthor = QStringLiteral("Anonymous");
    flSpeed = 480;
    flBoost = false;
    flNotes.clear();
    flreverb = 1;

    TrackTuning.Redim(7);
    for (int r = 0; r < RowsPerTrack; ++r)
        TrackTuning.Set(r, 13);

    TotalStaves = 1;
    TopStaff = 0;
    TotalTracks = 1;
    CurrentStaff = 1;
    CurrentTrack = 1;
    StringNumber = 0;
    CurrentNoteNumber = 0;

    TrackIsInstrument.Redim(2);
    ResizeScoreArrays(ColumnsPerStaff, RowsPerTrack);
    TrackIsInstrument.Set(0, true);

    ClearList(TrackNames);
    ClearList(TrackVolumes);
    ClearList(TrackInstruments);
    TrackNames.append(QStringLiteral("Untitled Track"));
    TrackVolumes.append(QStringLiteral("127"));
    TrackInstruments.append(QStringLiteral("24"));

    // The resize keeps the previous document's first staff, and its techniques and marks also
    // in the spare column and row, where a later append would bring them back into view: the
    // new document starts with every cell empty.
    NoteGrid.Clear();
    TechniqueGrid.Clear();
    BarMarks.Clear();
}

QString ScoreDocument::NewDocumentStatusText() const {
    return QStringLiteral("Untitled Track ") + strClickToChange;
}

bool ScoreDocument::ResizeScoreArrays(int columns, int rows) {
    if (columns < 0 || columns > MaxInteger || rows < 0 || rows > MaxInteger)
        return false;
    const int oldX = FileDataXSize;
    const int oldY = FileDataYSize;

    // NoteGrid keeps only the old main range; the others also keep the old spare column and
    // row, because their copies run over the new sizes.
    NoteGrid.Reshape(columns + 1, rows + 1, std::min(oldX, columns), std::min(oldY, rows));
    FileDataXSize = columns;
    FileDataYSize = rows;
    TechniqueGrid.Reshape(columns + 1, rows + 1, columns, rows);
    BarMarks.Reshape(columns + 1, columns);
    ClipBarMarks.Reshape(columns + 1, columns);
    ClipNotes.Reshape(ClipColumns, rows + 1, ClipColumns - 1, rows);
    ClipTechniques.Reshape(ClipColumns, rows + 1, ClipColumns - 1, rows);
    TrackTuning.RedimPreserve(rows + 1);
    return true;
}

bool ScoreDocument::AppendStaff() {
    if (TotalStaves >= MaxStaves || FileDataXSize + ColumnsPerStaff > MaxInteger)
        return false;
    ++TotalStaves;
    ResizeScoreArrays(FileDataXSize + ColumnsPerStaff, TotalTracks * RowsPerTrack);
    return true;
}

ScoreDocument::Room ScoreDocument::EnsureRoomAtEnd(bool AllTracks, bool MarksMove) {
    GetCurrentXPosition();
    const int first = AllTracks ? 0 : (CurrentTrack - 1) * RowsPerTrack;
    const int end = AllTracks ? FileDataYSize : CurrentTrack * RowsPerTrack;
    const int last = FileDataXSize - 1;
    bool occupied = MarksMove && !BarMarks.IsEmpty(last);
    for (int r = first; r < end && !occupied; ++r)
        occupied = !NoteGrid.IsEmpty(last, r) || !TechniqueGrid.IsEmpty(last, r);
    if (!occupied)
        return Room::Free;
    return AppendStaff() ? Room::Appended : Room::Full;
}

void ScoreDocument::GetCurrentXPosition() {
    FileXPosition = CurrentNoteNumber + (CurrentStaff - 1) * ColumnsPerStaff;
}

bool ScoreDocument::CursorLeft() {
    if (CurrentNoteNumber > 0) {
        --CurrentNoteNumber;
        return true;
    }
    if (CurrentStaff > 1) {
        --CurrentStaff;
        CurrentNoteNumber = ColumnsPerStaff - 1;
        return true;
    }
    return false;
}

bool ScoreDocument::RemoveBarMarkAtCursor() {
    GetCurrentXPosition();
    const std::string_view mark = BarMarks.View(FileXPosition);
    if (mark.empty() || (mark.front() != '.' && mark.front() != 'r'))
        return false;
    BarMarks.Set(FileXPosition, "");
    return true;
}
