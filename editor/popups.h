#pragma once
// The note selector's palette of frets 0..29 and the repeat-count popup: the logic apart from
// their widgets.
#include "document/score_model.h"

#include <QPoint>

#include <functional>
#include <optional>

namespace NoteSelector {
constexpr int CellStep = 20;
constexpr int FirstLeft = 1;
constexpr int FirstTop = 18;
// Where the highlight starts on opening: outside the grid, so a click then only clears.
constexpr int ClosedLeft = 300;

// The highlight's top left after the pointer moved to (x, y); at y <= 10 it stays.
QPoint MoveHighlight(QPoint highlight, double x, double y);

// The fret the highlight marks, when it stands exactly on one of the 30 cells.
std::optional<int> FretAt(QPoint highlight);

// The selector's click: clears the cursor's note through the key handler, then enters the
// marked fret: its tens ("1" or "2") straight into the cell, its units as a digit key. A
// percussion track takes no tens: the digit key is dropped there, so the cell stays clear.
void Enter(ScoreDocument& doc, QPoint highlight, const std::function<void(int, int)>& keyDown);
} // namespace NoteSelector

namespace RepeatCount {
constexpr int Min = 1;
constexpr int Max = 15;
// The code DrawAndStoreNote stores a closed repeat of `count` with.
constexpr int StoreCode(int count) { return 1000 + count; }
} // namespace RepeatCount
