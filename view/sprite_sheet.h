#pragma once
// The sprite sheet `picSource`: one 657 x 160 picture from which the tablature view, the notation
// strip and the typed notes copy every glyph. The cells' places, sizes and key rows are fixed
// (note entry and the renderers copy them by these constants); the look of the glyphs is our own,
// painted by integer code with a built-in pixel font, so the sheet is the same on every machine.
// Every pixel that is not ink is exactly white: AND copies of a cell must leave the view as it is.
#include <QImage>
#include <QRgb>

namespace Sprite {

constexpr int SheetWidth = 657;
constexpr int SheetHeight = 160;

struct Cell {
    int x, y, w, h;
};

// Colours of the sheet.
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb TabLine = 0xFFB0ADA2u;       // (176, 173, 162): tablature staff lines
constexpr QRgb BlankLine = 0xFFC0C0C0u;     // (192, 192, 192): the line inside the blank cell
constexpr QRgb Red = 0xFFFF0000u;           // repeat counts and the times sign
constexpr QRgb JumpBlue = 0xFF0080FFu;      // (0, 128, 255)
constexpr QRgb SquaredGrey = 0xFF8C8C8Cu;   // (140, 140, 140)
constexpr QRgb RhythmGrey = 0xFF868679u;    // (134, 134, 121)
constexpr QRgb NotationLine = 0xFF2D2D2Du;  // (45, 45, 45)
constexpr QRgb NotationGuide = 0xFFE7E6DAu; // (231, 230, 218)

// Fret digits "0" to "29" (numbers 1 to 29 also serve the percussion keys 35 to 63).
constexpr Cell FretDigit(int n) {
    return {1 + 10 * n, 1, 9, 7};
}
// Numbers 30 to 46 (percussion keys 64 to 80).
constexpr Cell Number(int n) {
    return {1 + 10 * (n - 30), 9, 9, 7};
}
constexpr Cell DeadNote{301, 1, 9, 7};
constexpr Cell Blank{331, 1, 9, 7}; // white with the grey line on its row 4
constexpr Cell JumpArrow{171, 9, 9, 7};

constexpr Cell StaffHead{3, 24, 20, 51};
constexpr Cell StaffLines{33, 24, 30, 51}; // every column alike, so it stretches exactly
constexpr Cell EndBar{3, 24, 2, 51};
constexpr Cell BarLine{3, 19, 12, 59}; // staff lines 5 rows below the cell's top
constexpr Cell OpenRepeat{323, 25, 12, 59};
constexpr Cell ClosedRepeat{340, 25, 12, 59};
constexpr Cell TimesSign{258, 62, 9, 7};
// Red count m of a closed repeat, m = 2 to 16.
constexpr Cell RepeatCount(int m) {
    return m <= 9 ? Cell{188 + 10 * (m - 2), 54, 9, 7} : Cell{188 + 10 * (m - 10), 62, 9, 7};
}

constexpr Cell StaccatoDot{30, 85, 4, 4};
constexpr Cell GhostOpen{212, 19, 3, 10};
constexpr Cell GhostClose{220, 19, 3, 10};

// The technique strip, in sheet order.
enum TechniqueGlyph {
    HammerOn,
    Slide,
    Vibrato,
    Whammy,
    Dive,
    GhostG,
    Harmonic,
    FadeIn,
    Tapping,
    Slap,
    Pop,
    RingArrow,
    TechniqueGlyphCount
};
constexpr Cell Technique(int k) {
    return {29 + 28 * k, 107, 26, 12};
}
constexpr Cell Eraser{370, 107, 1, 12}; // white with the grey line on its row 7
constexpr Cell Squared{448, 126, 10, 12};

// Bend arrows by size, 0.5 to 3.0 in half steps: index 0 = 0.5 ... 5 = 3.0.
constexpr Cell Release[6] = {{425, 58, 10, 17}, {437, 58, 12, 28}, {451, 57, 13, 32},
                             {464, 57, 14, 32}, {480, 57, 14, 32}, {493, 57, 14, 32}};
constexpr Cell Bend[6] = {{423, 101, 10, 17}, {435, 90, 12, 28}, {448, 86, 13, 32},
                          {461, 86, 14, 32},  {476, 86, 14, 32}, {490, 86, 14, 32}};

constexpr Cell Sharp{470, 35, 8, 9};
constexpr Cell QuarterNote{445, 2, 14, 18};
constexpr Cell HalfNote{459, 2, 14, 18};
constexpr Cell WholeNote{482, 2, 14, 18};
// Beam column of `h` rows (11, 8, 5 or 3 for 4, 3, 2 or 1 bars).
constexpr Cell Beam(int h) {
    return {365, 30, 1, h};
}
constexpr Cell RhythmStem{346, 0, 1, 18};
constexpr Cell RhythmBars4{347, 1, 10, 17};
constexpr Cell RhythmBars3{347, 10, 10, 8};
constexpr Cell RhythmBars2{347, 10, 10, 5};
constexpr Cell RhythmBars1{347, 10, 10, 2};
constexpr Cell Triplet{421, 35, 5, 5};
constexpr Cell NotationBlock{596, 0, 45, 154};
constexpr Cell NotationColumn{630, 0, 1, 154};

// Paints the whole sheet (Format_RGB32).
QImage PaintSpriteSheet();

} // namespace Sprite
