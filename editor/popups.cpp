/*
 * Maps mouse positions to the fret popup's highlight and the highlight to a fret, then enters that
 * fret through the key callback it is given.
 */
#include "editor/popups.h"

#include <cmath>

namespace NoteSelector {

QPoint MoveHighlight(QPoint highlight, double x, double y) {
    if (y <= 10)
        return highlight;
    const int left = int(std::floor((x - 4) / CellStep)) * CellStep + FirstLeft;
    const int top = int(std::floor((y - 20) / CellStep)) * CellStep + FirstTop;
    return {left, top};
}

std::optional<int> FretAt(QPoint highlight) {
    const int dx = highlight.x() - FirstLeft;
    const int dy = highlight.y() - FirstTop;
    if (dx < 0 || dy < 0 || dx % CellStep || dy % CellStep)
        return std::nullopt;
    // Ten frets to a row: k 2 in row 1 is fret 12.
    const int k = dx / CellStep, row = dy / CellStep;
    if (k > 9 || row > 2)
        return std::nullopt;
    return row * 10 + k;
}

void Enter(ScoreDocument& doc, QPoint highlight, const std::function<void(int, int)>& keyDown) {
    doc.GetCurrentXPosition();
    // Clearing first keeps an old "1" or "2" from taking the new digit as its second.
    keyDown(46, 0);
    const std::optional<int> fret = FretAt(highlight);
    if (!fret)
        return;
    const int tens = *fret / 10;
    // Fret 12 is seeded as "1"; key 50 then adds the 2.
    if (tens > 0 && doc.TrackIsInstrument.Get(doc.CurrentTrack - 1))
        doc.NoteGrid.Set(doc.FileXPosition, ScoreDocument::RowOf(doc.CurrentTrack, doc.StringNumber),
                         tens == 1 ? "1" : "2");
    keyDown(48 + *fret % 10, 0);
}

} // namespace NoteSelector
