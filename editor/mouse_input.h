#pragma once
// Presses in the tablature view and on the virtual fretboard, apart from the widgets.
#include "document/score_model.h"
#include "view/cursor.h"

#include <QPoint>
#include <QSize>

#include <optional>

// Where a popup of `size` opened at the press `at` goes inside `area`: at the press, or left of
// and above it where it would overflow.
QPoint PopupPlace(QPoint at, QSize size, QSize area);

// The (string, fret) of a press at (x, y) on a fretboard `height` pixels high; none outside the
// board's strings and frets. Frets are kept to 0..29 and a board too short for frets takes no
// presses.
struct FretPress {
    int string;
    int fret;
};
std::optional<FretPress> FretboardPressAt(double x, double y, int height);

// A fretboard press with `button` (1 left, 2 right) on the current track: left writes the fret
// at the cursor, right clears it; techniques stay. Returns whether the cell was written.
bool ApplyFretboardPress(ScoreDocument& doc, int button, const FretPress& press);
