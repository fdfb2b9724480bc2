#include "view/sprite_sheet.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace Sprite {
namespace {

// Glyphs as rows of text: '#' is ink, anything else leaves white.
using Rows = std::initializer_list<const char*>;

// The digit face of the fret numbers, 5 x 7, for one-digit numbers.
const Rows kWideDigits[10] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

// The narrow face, 3 x 7, two of which fit a 9-pixel cell.
const Rows kNarrowDigits[10] = {
    {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"},
    {"###", "..#", "..#", "###", "#..", "#..", "###"},
    {"###", "..#", "..#", "###", "..#", "..#", "###"},
    {"#.#", "#.#", "#.#", "###", "..#", "..#", "..#"},
    {"###", "#..", "#..", "###", "..#", "..#", "###"},
    {"###", "#..", "#..", "###", "#.#", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#.", ".#.", ".#."},
    {"###", "#.#", "#.#", "###", "#.#", "#.#", "###"},
    {"###", "#.#", "#.#", "###", "..#", "..#", "###"},
};

// A small 3 x 5 face for the labels of the bend arrows and the "2" of the squared mark.
const Rows kSmallOne = {".#.", "##.", ".#.", ".#.", "###"};
const Rows kSmallTwo = {"##.", "..#", ".#.", "#..", "###"};
const Rows kSmallThree = {"##.", "..#", ".#.", "..#", "##."};
const Rows kSmallHalf = {"#..", "#.#", "..#", ".#.", "#.."}; // a tiny one-and-slash

const Rows kLetterX5 = {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"};
const Rows kLetterT5 = {"#####", "..#..", "..#..", "..#..", "..#.."};
const Rows kLetterG = {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."};
const Rows kLetterH = {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
const Rows kLetterSmallA = {".###.", "....#", ".####", "#...#", ".####"};
const Rows kLetterS = {".####", "#....", "#....", ".###.", "....#", "....#", "####."};
const Rows kLetterP = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
const Rows kLetterE = {"####", "#...", "###.", "#...", "####"};
const Rows kParenOpen = {"..#", ".#.", ".#.", "#..", "#..", "#..", "#..", ".#.", ".#.", "..#"};
const Rows kParenClose = {"#..", ".#.", ".#.", "..#", "..#", "..#", "..#", ".#.", ".#.", "#.."};
const Rows kSmallParenOpen = {".#", "#.", "#.", "#.", "#.", "#.", ".#"};
const Rows kSmallParenClose = {"#.", ".#", ".#", ".#", ".#", ".#", "#."};
const Rows kDisc5 = {".###.", "#####", "#####", "#####", ".###."};
const Rows kStaccato = {".##.", "####", "####", ".##."};

// Outline (#) and fill (b) of the jump arrow.
const Rows kJumpArrow = {"....#....", "....##...", "#####b#..", "#bbbbbb#.",
                         "#####b#..", "....##...", "....#...."};
const Rows kSharp = {"..#..#..", "..#..#..", "########", "..#..#..", "..#..#..",
                     "..#..#..", "########", "..#..#..", "..#..#.."};
const Rows kFilledHead = {"...####", ".######", "#######", "######.", "####..."};
const Rows kHollowHead = {"...####", ".##...#", "#.....#", "#...##.", "####..."};
const Rows kWholeHead = {"..######..", ".##....##.", "##......##", ".##....##.", "..######.."};

class Canvas {
public:
    explicit Canvas(QImage& image) : image_(image) {}

    void Dot(int x, int y, QRgb color) {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = color;
    }
    void Fill(int x, int y, int w, int h, QRgb color) {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                Dot(col, row, color);
    }
    void HLine(int x0, int x1, int y, QRgb color) { Fill(x0, y, x1 - x0 + 1, 1, color); }
    void VLine(int x, int y0, int y1, QRgb color) { Fill(x, y0, 1, y1 - y0 + 1, color); }
    // Bresenham, both ends included.
    void Line(int x0, int y0, int x1, int y1, QRgb color) {
        const int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
        const int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Dot(x0, y0, color);
            if (x0 == x1 && y0 == y1)
                return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    void Glyph(int x, int y, Rows rows, QRgb ink, QRgb fill = White) {
        int row = 0;
        for (const char* text : rows) {
            for (int col = 0; text[col] != '\0'; ++col) {
                if (text[col] == '#')
                    Dot(x + col, y + row, ink);
                else if (text[col] == 'b')
                    Dot(x + col, y + row, fill);
            }
            ++row;
        }
    }
    // A ring of an ellipse in doubled coordinates (pixel (x, y) has its centre at (2x+1, 2y+1)):
    // pixels inside the outer ellipse and outside the inner one, within the box (x, y, w, h),
    // on the chosen side of the centre: `vertical` -1 above, +1 below, 0 both; `horizontal` -1
    // left, +1 right, 0 both. Integer arithmetic only, so every machine paints the same pixels.
    void Ring(int x, int y, int w, int h, int cx2, int cy2, int outerA, int outerB, int innerA,
              int innerB, int vertical, int horizontal, QRgb color) {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col) {
                const std::int64_t px = 2 * col + 1 - cx2, py = 2 * row + 1 - cy2;
                if ((vertical < 0 && py >= 0) || (vertical > 0 && py <= 0))
                    continue;
                if ((horizontal < 0 && px >= 0) || (horizontal > 0 && px <= 0))
                    continue;
                if (Inside(px, py, outerA, outerB) && !Inside(px, py, innerA, innerB))
                    Dot(col, row, color);
            }
    }

private:
    static bool Inside(std::int64_t px, std::int64_t py, std::int64_t a, std::int64_t b) {
        if (a <= 0 || b <= 0)
            return false;
        return px * px * b * b + py * py * a * a <= a * a * b * b;
    }
    QImage& image_;
};

// A number in the digit face: centred in the wide face, or two narrow digits.
void PaintNumber(Canvas& canvas, Cell cell, int n, QRgb ink) {
    if (n < 10) {
        canvas.Glyph(cell.x + 2, cell.y, kWideDigits[n], ink);
    } else {
        canvas.Glyph(cell.x + 1, cell.y, kNarrowDigits[(n / 10) % 10], ink);
        canvas.Glyph(cell.x + 5, cell.y, kNarrowDigits[n % 10], ink);
    }
}

void PaintTabMarks(Canvas& c) {
    // Staff head: the 2-pixel bar and six lines from it to the cell's right edge. The bar-line
    // cell (3, 19, 12, 59) is the left part of the same picture with white above and below.
    const Cell head = StaffHead;
    for (int n = 0; n < 6; ++n)
        c.HLine(head.x + 2, head.x + head.w - 1, head.y + 10 * n, TabLine);
    c.Fill(head.x, head.y, 2, head.h, Black);

    for (int n = 0; n < 6; ++n)
        c.HLine(StaffLines.x, StaffLines.x + StaffLines.w - 1, StaffLines.y + 10 * n, TabLine);

    // Repeats: lines 5 rows below the top, a bar over the whole staff, dots on lines 2 and 5.
    for (const Cell cell : {OpenRepeat, ClosedRepeat})
        for (int n = 0; n < 6; ++n)
            c.HLine(cell.x, cell.x + cell.w - 1, cell.y + 5 + 10 * n, TabLine);
    c.Fill(OpenRepeat.x + 4, OpenRepeat.y + 5, 2, 51, Black);
    c.Glyph(OpenRepeat.x + 7, OpenRepeat.y + 13, kDisc5, Black);
    c.Glyph(OpenRepeat.x + 7, OpenRepeat.y + 43, kDisc5, Black);
    c.Fill(ClosedRepeat.x + 6, ClosedRepeat.y + 5, 2, 51, Black);
    c.Glyph(ClosedRepeat.x, ClosedRepeat.y + 13, kDisc5, Black);
    c.Glyph(ClosedRepeat.x, ClosedRepeat.y + 43, kDisc5, Black);

    c.Glyph(TimesSign.x + 2, TimesSign.y + 1, kLetterX5, Red);
    for (int m = 2; m <= 16; ++m)
        PaintNumber(c, RepeatCount(m), m, Red);

    c.Glyph(StaccatoDot.x, StaccatoDot.y, kStaccato, Black);
    c.Glyph(GhostOpen.x, GhostOpen.y, kParenOpen, Black);
    c.Glyph(GhostClose.x, GhostClose.y, kParenClose, Black);
}

void PaintNotes(Canvas& c) {
    for (int n = 0; n <= 29; ++n)
        PaintNumber(c, FretDigit(n), n, Black);
    for (int n = 30; n <= 46; ++n)
        PaintNumber(c, Number(n), n, Black);
    c.Glyph(DeadNote.x + 2, DeadNote.y + 1, kLetterX5, Black);
    c.HLine(Blank.x, Blank.x + Blank.w - 1, Blank.y + 4, BlankLine);
    c.Glyph(JumpArrow.x, JumpArrow.y, kJumpArrow, Black, JumpBlue);
}

// The technique strip. Each glyph keeps to its 26 x 12 cell; row 7 is where the string's line
// runs when the glyph lands on the tablature.
void PaintTechniques(Canvas& c) {
    auto at = [](int k) { return Technique(k); };

    // Hammer-on: the upper half of an elliptic ring over the cell.
    {
        const Cell t = at(HammerOn);
        c.Ring(t.x, t.y, t.w, t.h, 2 * t.x + 26, 2 * t.y + 16, 25, 13, 21, 9, -1, 0, Black);
    }
    // Slide: a line rising to the right, two pixels thick.
    {
        const Cell t = at(Slide);
        c.Line(t.x + 1, t.y + 9, t.x + 24, t.y + 2, Black);
        c.Line(t.x + 1, t.y + 10, t.x + 24, t.y + 3, Black);
    }
    // Vibrato: a thick wave.
    {
        const Cell t = at(Vibrato);
        static const int wave[8] = {0, -1, -2, -2, -1, 0, 1, 1};
        for (int x = 1; x <= 24; ++x) {
            const int y = t.y + 5 + wave[x % 8];
            c.VLine(t.x + x, y, y + 1, Black);
        }
    }
    // Whammy: a zigzag.
    {
        const Cell t = at(Whammy);
        static const int px[] = {1, 5, 9, 13, 17, 21, 24};
        static const int py[] = {6, 2, 8, 2, 8, 2, 6};
        for (int i = 0; i + 1 < 7; ++i)
            c.Line(t.x + px[i], t.y + py[i], t.x + px[i + 1], t.y + py[i + 1], Black);
    }
    // Dive and return: a small v over a dip.
    {
        const Cell t = at(Dive);
        c.Line(t.x + 10, t.y, t.x + 13, t.y + 3, Black);
        c.Line(t.x + 13, t.y + 3, t.x + 16, t.y, Black);
        c.Ring(t.x, t.y, t.w, t.h, 2 * t.x + 26, 2 * t.y + 8, 23, 11, 19, 7, 1, 0, Black);
    }
    // G in parentheses.
    {
        const Cell t = at(GhostG);
        c.Glyph(t.x + 8, t.y + 2, kSmallParenOpen, Black);
        c.Glyph(t.x + 11, t.y + 2, kLetterG, Black);
        c.Glyph(t.x + 17, t.y + 2, kSmallParenClose, Black);
    }
    // Ha.
    {
        const Cell t = at(Harmonic);
        c.Glyph(t.x + 8, t.y + 2, kLetterH, Black);
        c.Glyph(t.x + 14, t.y + 4, kLetterSmallA, Black);
    }
    // Fade in: a hairpin opening to the right.
    {
        const Cell t = at(FadeIn);
        c.Line(t.x + 1, t.y + 5, t.x + 24, t.y + 1, Black);
        c.Line(t.x + 1, t.y + 6, t.x + 24, t.y + 10, Black);
    }
    // Tapping: a lower arc with a small v above it.
    {
        const Cell t = at(Tapping);
        c.Line(t.x + 11, t.y, t.x + 13, t.y + 2, Black);
        c.Line(t.x + 13, t.y + 2, t.x + 15, t.y, Black);
        c.Ring(t.x, t.y, t.w, t.h, 2 * t.x + 26, 2 * t.y + 20, 25, 13, 21, 9, -1, 0, Black);
    }
    // S. and P.
    {
        const Cell t = at(Slap);
        c.Glyph(t.x + 9, t.y + 2, kLetterS, Black);
        c.Fill(t.x + 15, t.y + 7, 2, 2, Black);
    }
    {
        const Cell t = at(Pop);
        c.Glyph(t.x + 9, t.y + 2, kLetterP, Black);
        c.Fill(t.x + 15, t.y + 7, 2, 2, Black);
    }
    // Ring: an arrow pointing right.
    {
        const Cell t = at(RingArrow);
        c.HLine(t.x + 1, t.x + 23, t.y + 5, Black);
        c.Line(t.x + 20, t.y + 2, t.x + 23, t.y + 5, Black);
        c.Line(t.x + 23, t.y + 5, t.x + 20, t.y + 8, Black);
    }

    c.Dot(Eraser.x, Eraser.y + 7, TabLine);

    // Squared: a small grey x followed by a raised 2.
    c.Glyph(Squared.x, Squared.y + 4, kLetterX5, SquaredGrey);
    c.Glyph(Squared.x + 6, Squared.y + 1, kSmallTwo, SquaredGrey);
}

// The label of a bend of `halves` half steps (2 = 1, 3 = 1 and a half ...); none for a half.
void PaintBendLabel(Canvas& c, int x, int y, int halves) {
    if (halves < 2)
        return;
    static const Rows* const wholes[] = {nullptr, &kSmallOne, &kSmallTwo, &kSmallThree};
    c.Glyph(x, y, *wholes[halves / 2], Black);
    if (halves % 2)
        c.Glyph(x + 4, y, kSmallHalf, Black);
}

// Bend arrows. Every arrow keeps one white column at each side and, in the 32-row cells, three
// white rows on the side where a "p" and a "b" cell share sheet rows 86 to 88.
void PaintBends(Canvas& c) {
    for (int i = 0; i < 6; ++i) {
        const int halves = i + 1;
        // Release ("p"): from the string's line (cell row 3) to the right, curving down to an
        // arrowhead that points down. A quarter ring centred at (1, bottom - 3).
        {
            const Cell r = Release[i];
            const int bottom = r.h == 32 ? 28 : r.h - 1; // last ink row
            const int tipX = r.w - 4;
            const int rx = tipX - 1, ry = bottom - 6;
            c.Ring(r.x + 1, r.y + 3, r.w - 2, ry, 2 * (r.x + 1) + 1, 2 * (r.y + bottom - 3) + 1,
                   2 * rx + 1, 2 * ry + 1, 2 * rx - 2, 2 * ry - 2, -1, 1, Black);
            c.Dot(r.x + 1, r.y + 3, Black);
            c.VLine(r.x + tipX, r.y + bottom - 3, r.y + bottom, Black);
            c.HLine(r.x + tipX - 2, r.x + tipX + 2, r.y + bottom - 2, Black);
            c.HLine(r.x + tipX - 1, r.x + tipX + 1, r.y + bottom - 1, Black);
            PaintBendLabel(c, r.x + 1, r.y + bottom - 8, halves);
        }
        // Bend ("b"): from the cell's bottom row, just above the string's line, up and to the
        // right to an arrowhead that points up. A quarter ring centred at (1, top + 3).
        {
            const Cell b = Bend[i];
            const int top = b.h == 32 ? 3 : 0; // first ink row
            const int tipX = b.w - 4;
            const int rx = tipX - 1, ry = b.h - 1 - (top + 3);
            c.Ring(b.x + 1, b.y + top + 4, b.w - 2, ry, 2 * (b.x + 1) + 1, 2 * (b.y + top + 3) + 1,
                   2 * rx + 1, 2 * ry + 1, 2 * rx - 2, 2 * ry - 2, 1, 1, Black);
            c.Dot(b.x + 1, b.y + b.h - 1, Black);
            c.VLine(b.x + tipX, b.y + top, b.y + top + 3, Black);
            c.HLine(b.x + tipX - 1, b.x + tipX + 1, b.y + top + 1, Black);
            c.HLine(b.x + tipX - 2, b.x + tipX + 2, b.y + top + 2, Black);
            PaintBendLabel(c, b.x + 1, b.y + top + 4, halves);
        }
    }
}

void PaintNotation(Canvas& c) {
    c.Glyph(Sharp.x, Sharp.y, kSharp, Black);
    // Heads: rows 11 to 15 of the 18-row cell, centre row 13; the stem in column 7, rows 0 to 10.
    c.Glyph(QuarterNote.x + 1, QuarterNote.y + 11, kFilledHead, Black);
    c.VLine(QuarterNote.x + 7, QuarterNote.y, QuarterNote.y + 10, Black);
    c.Glyph(HalfNote.x + 1, HalfNote.y + 11, kHollowHead, Black);
    c.VLine(HalfNote.x + 7, HalfNote.y, HalfNote.y + 10, Black);
    c.Glyph(WholeNote.x + 2, WholeNote.y + 11, kWholeHead, Black);

    for (int bar = 0; bar < 4; ++bar)
        c.VLine(Beam(11).x, 30 + 3 * bar, 31 + 3 * bar, Black);

    c.VLine(RhythmStem.x, RhythmStem.y, RhythmStem.y + RhythmStem.h - 1, RhythmGrey);
    for (int bar = 0; bar < 4; ++bar)
        c.Fill(RhythmBars4.x, 7 + 3 * bar, RhythmBars4.w, 2, RhythmGrey);
    c.Glyph(Triplet.x, Triplet.y, kLetterT5, Black);

    // The notation block: guides and staff lines across its whole width, so that from column 30
    // on it matches its body column (the strip stretches that column from there).
    const Cell block = NotationBlock;
    auto rowAcross = [&](int row, QRgb color) {
        c.HLine(block.x, block.x + block.w - 1, block.y + row, color);
    };
    for (int row = 0; row <= 30; row += 6)
        rowAcross(row, NotationGuide);
    for (int row = 66; row <= 96; row += 6)
        rowAcross(row, NotationGuide);
    for (int row = 132; row <= 144; row += 6)
        rowAcross(row, NotationGuide);
    for (int first : {36, 102})
        for (int line = 0; line < 5; ++line)
            rowAcross(first + 6 * line, line == 2 ? Black : NotationLine);
    // Everything else stays left of block column 30.
    c.VLine(block.x + 1, block.y + 36, block.y + 60, Black);
    c.VLine(block.x + 1, block.y + 102, block.y + 126, Black);
    c.Glyph(block.x + 20, block.y + 58, kLetterE, Black);
    c.Glyph(block.x + 20, block.y + 100, kLetterE, Black);
    // Treble clef: a stem, a small loop at its head, a curl round the G line and a foot.
    const int sx = block.x + 10;
    c.VLine(sx, block.y + 29, block.y + 66, Black);
    c.Ring(block.x + 4, block.y + 26, 10, 12, 2 * sx - 1, 2 * (block.y + 33), 9, 13, 5, 9, 0, -1,
           Black);
    c.Ring(block.x + 3, block.y + 42, 14, 20, 2 * sx + 1, 2 * (block.y + 54), 13, 15, 9, 11, 0, 0,
           Black);
    c.Glyph(block.x + 6, block.y + 64, kDisc5, Black);
}

} // namespace

QImage PaintSpriteSheet() {
    QImage sheet(SheetWidth, SheetHeight, QImage::Format_RGB32);
    sheet.fill(White);
    Canvas canvas(sheet);
    PaintNotes(canvas);
    PaintTabMarks(canvas);
    PaintTechniques(canvas);
    PaintBends(canvas);
    PaintNotation(canvas);
    return sheet;
}

} // namespace Sprite
