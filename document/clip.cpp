#include "document/clip.h"

#include "document/score_model.h"

#include <algorithm>

namespace {
constexpr int kStaff = ScoreDocument::ColumnsPerStaff;

bool HoldsContent(const ScoreDocument& doc, int firstColumn, int endColumn, int firstRow,
                  int endRow) {
    for (int c = firstColumn; c < endColumn; ++c)
        for (int r = firstRow; r < endRow; ++r)
            if (!doc.NoteGrid.IsEmpty(c, r) || !doc.TechniqueGrid.IsEmpty(c, r))
                return true;
    return false;
}
} // namespace

void CopyData(ScoreDocument& doc, int yStart, int yLimit) {
    doc.ClipNotes.ClearColumns(0, kStaff, 0, doc.FileDataYSize);
    doc.ClipTechniques.ClearColumns(0, kStaff, 0, doc.FileDataYSize);
    doc.ClipBarMarks.ClearRange(0, kStaff);

    const int start = doc.CopyStartColumn;
    const int available = start >= 0 ? std::max(doc.FileDataXSize - start, 0) : 0;
    doc.CopyColumnCount = std::clamp(doc.CopyColumnCount, 0, std::min(available, kStaff));
    const int firstRow = std::max(yStart, 0);
    const int endRow = std::min(yLimit, doc.FileDataYSize);
    for (int j = 0; j < doc.CopyColumnCount; ++j) {
        for (int y = firstRow; y < endRow; ++y) {
            doc.ClipNotes.Set(j, y, doc.NoteGrid.View(start + j, y));
            doc.ClipTechniques.Set(j, y, doc.TechniqueGrid.View(start + j, y));
        }
        // Kept for a later use; no paste reads it.
        doc.ClipBarMarks.Set(j, doc.BarMarks.View(start + j));
    }
}

void CopyNextBeats(ScoreDocument& doc, int beats) {
    doc.GetCurrentXPosition();
    doc.CopyStartColumn = doc.FileXPosition;
    doc.CopyColumnCount = beats;
    CopyData(doc, 0, doc.FileDataYSize);
}

void CopyCurrentStaff(ScoreDocument& doc) {
    doc.CopyStartColumn = (doc.CurrentStaff - 1) * kStaff;
    doc.CopyColumnCount = kStaff;
    CopyData(doc, 0, doc.FileDataYSize);
}

bool PasteProcedure(ScoreDocument& doc, bool allTracks) {
    doc.GetCurrentXPosition();
    const int n = std::clamp(doc.CopyColumnCount, 0, kStaff);
    const int at = doc.FileXPosition;
    if (n == 0 || at < 0)
        return true;
    const int firstRow = allTracks ? 0 : (doc.CurrentTrack - 1) * ScoreDocument::RowsPerTrack;
    const int endRow = allTracks ? doc.FileDataYSize : firstRow + ScoreDocument::RowsPerTrack;

    // The columns go in with one move, but the document grows as if they were inserted one at a
    // time with the room made before every single column move: a staff is appended whenever a
    // note or technique on the pasted rows stands in the last column at one of those moments.
    // Before insertion k the columns from the cursor on hold what stood k - 1 columns to their
    // left; its moves test the last column first as it was, then (once more moves follow) as it
    // is after taking its left neighbour.
    const int x = doc.FileDataXSize;
    auto heldBefore = [&](int column, int k) {
        const int source = column - (k - 1);
        return source >= at && source < x &&
               HoldsContent(doc, source, source + 1, firstRow, endRow);
    };
    int end = n + at > x ? x + kStaff : x; // one staff more when the clip reaches past the end
    int staves = doc.TotalStaves + (end - x) / kStaff;
    for (int k = 1; k <= n; ++k) {
        if (end <= at)
            continue;
        if (heldBefore(end - 1, k) || (end - 2 > at && heldBefore(end - 2, k))) {
            end += kStaff;
            ++staves;
        }
    }
    if (staves > ScoreDocument::MaxStaves || end > ScoreDocument::MaxInteger)
        return false;
    while (doc.FileDataXSize < end)
        doc.AppendStaff();

    const int rowCount = allTracks ? -1 : ScoreDocument::RowsPerTrack;
    doc.NoteGrid.MoveColumns(at, end - at, at + n, firstRow, rowCount);
    doc.TechniqueGrid.MoveColumns(at, end - at, at + n, firstRow, rowCount);
    for (int i = 0; i < n; ++i)
        for (int r = firstRow; r < endRow; ++r) {
            doc.NoteGrid.Set(at + i, r, doc.ClipNotes.View(i, r));
            doc.TechniqueGrid.Set(at + i, r, doc.ClipTechniques.View(i, r));
        }
    return true;
}
