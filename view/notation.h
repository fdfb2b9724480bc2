#pragma once
// The cursor's staff of the current track as standard notation in the strip
// `picStandardNotation` (glyphs by note value, sharps, stems, beams, technique marks), as a
// rhythm display under its tablature, and the beat ruler on the main window. Note values are
// derived from the run of empty columns after each note.
#include "platform/picture_box.h"
#include "view/drawn_key.h"

#include <cstdint>

class ScoreDocument;

// The ruler the form shows, kept by the form's owner between redraws.
struct RulerDrawn {
    int top = -1; // none yet
    int spacing = 0;
    int width = 0, height = 0;
    std::uint32_t backRgb = 0;
};

// The strip as last drawn, kept by its owner: a redraw that would draw it the same, background
// and all, leaves it as it is.
struct StripDrawn {
    DrawnKey key;
    std::uint64_t generation = 0; // the strip's, right after it
};

// The rhythm as last drawn over the view, kept by its owner. While it would be drawn the same, the
// staves are not told of it and leave it in place: a key that changes one cell puts together only
// the part of the staff around it, and the rhythm is drawn again over that part.
struct RhythmDrawn {
    DrawnKey key;
    RectSet area; // where it drew; empty once handed back
};

struct NotationSurfaces {
    PictureBox* form = nullptr; // the main window's own drawing, for the ruler; may be missing
    PictureBox* picStandardNotation = nullptr;
    bool stripVisible = false;
    PictureBox* picDocument = nullptr;
    const PictureBox* picSource = nullptr;
    int HorizontalSpacing = 0;
    int formTop = 0;               // the window's y of the form surface's first row
    RulerDrawn* ruler = nullptr;   // with it, an unchanged ruler is not drawn again
    StripDrawn* strip = nullptr;   // with it, an unchanged strip is not drawn again
    RhythmDrawn* rhythm = nullptr; // with it, an unchanged rhythm is drawn again only where the
                                   // staves under it were
    // With the rhythm: where the staves drew the view again since it was drawn, where alone an
    // unchanged rhythm is drawn again. Cleared once drawn.
    RectSet* redrawn = nullptr;
};

// Before the staves are drawn: a kept rhythm that would now be drawn otherwise is handed back to
// them as drawn over, so that they put its part of the view together again.
void HandBackChangedRhythm(const ScoreDocument& doc, const NotationSurfaces& s);

// Whether the strip already shows what the redraw would draw on it: its background (the
// tablature redraw's part) and the notation.
bool StripUpToDate(const ScoreDocument& doc, const NotationSurfaces& s);
// Whether the redraw leaves the strip as it is: hidden, or already up to date. A hidden strip is
// drawn whole by the first redraw that finds it shown, as what it shows then differs from what
// it was last drawn from.
bool StripKept(const ScoreDocument& doc, const NotationSurfaces& s);

// The value (16, 8, 3, 4, 2 or 1) of a note in absolute column `col` of the current track, by
// the empty columns after it; the document's last column never counts as empty.
int NoteValueAt(const ScoreDocument& doc, int col);

void DrawStandardNotation(ScoreDocument& doc, const NotationSurfaces& s);
