/*
 * Checks the painted sprite sheet pixel by pixel against the table of cells that the views copy
 * from. The helpers read one shared sheet, test a cell for ink, or compare its rows with a set of
 * line rows. The first tests cover the whole table: bounds, palette and overlaps. The later ones
 * fix the rows and columns that drawing code relies on when it lines cells up with staff lines,
 * stems and beams, and the last one shrinks glyphs through StretchBlt.
 */
#include "platform/picture_box.h"
#include "view/sprite_sheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Sprite;

namespace {
// The sheet is painted on the first call and then shared, so tests must only read it.
const QImage& Sheet() {
    static const QImage sheet = PaintSpriteSheet();
    return sheet;
}

// Forces the alpha byte to FF, so that comparisons with the opaque colour constants depend on the
// colour alone.
QRgb At(int x, int y) {
    return Sheet().pixel(x, y) | 0xFF000000u;
}

std::string Name(Cell c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.w) + "," +
           std::to_string(c.h) + ")";
}

bool HasInk(Cell c) {
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x)
            if (At(x, y) != White)
                return true;
    return false;
}

// Every row of the cell is either `color` across the whole width (rows in `lines`) or white.
void ExpectRows(Cell c, const std::set<int>& lines, QRgb color, int firstColumn = 0) {
    // A failing ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run. That is also why the helper must return void.
    for (int row = 0; row < c.h; ++row)
        for (int col = firstColumn; col < c.w; ++col)
            ASSERT_EQ(At(c.x + col, c.y + row), lines.count(row) ? color : White)
                << Name(c) << " cell row " << row << " column " << col;
}

// Cells that nothing else shares on purpose; any pixel two of them share must be white.
std::vector<Cell> DistinctCells() {
    std::vector<Cell> cells;
    for (int n = 0; n <= 29; ++n)
        cells.push_back(FretDigit(n));
    // The drum numbers: the tablature shows key k as k - 34, so key 64 uses Number(30) and key 80
    // uses Number(46). Keys up to 63 reuse the fret digits.
    for (int n = 30; n <= 46; ++n)
        cells.push_back(Number(n));
    // A closing mark "r3" shows the count 4, so marks r1 to r15 need the counts 2 to 16.
    for (int m = 2; m <= 16; ++m)
        cells.push_back(RepeatCount(m));
    for (int k = 0; k < TechniqueGlyphCount; ++k)
        cells.push_back(Technique(k));
    for (int i = 0; i < 6; ++i) {
        cells.push_back(Release[i]);
        cells.push_back(Bend[i]);
    }
    for (Cell c : {DeadNote,     Blank,       JumpArrow,   StaffHead,    StaffLines, OpenRepeat,
                   ClosedRepeat, TimesSign,   StaccatoDot, GhostOpen,    GhostClose, Eraser,
                   Squared,      Sharp,       QuarterNote, HalfNote,     WholeNote,  Beam(11),
                   RhythmStem,   RhythmBars4, Triplet,     NotationBlock})
        cells.push_back(c);
    return cells;
}
} // namespace

TEST(SpriteSheet, EveryCellLiesInsideTheSheetAndCarriesInk) {
    ASSERT_EQ(Sheet().size(), QSize(SheetWidth, SheetHeight));
    ASSERT_EQ(Sheet().format(), QImage::Format_RGB32);
    std::vector<Cell> cells = DistinctCells();
    // These are left out of DistinctCells, as they may share ink with other cells on purpose, but
    // they must still lie inside the sheet.
    for (Cell c : {EndBar, BarLine, NotationColumn, RhythmBars3, RhythmBars2, RhythmBars1})
        cells.push_back(c);
    for (Cell c : cells) {
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.w <= SheetWidth && c.y + c.h <= SheetHeight)
            << Name(c);
        EXPECT_TRUE(HasInk(c)) << Name(c);
    }
}

TEST(SpriteSheet, OnlyThePaletteIsUsedSoNonInkIsPureWhite) {
    // Many cells are laid on with SRCAND, where pure white leaves the picture as it was. A nearly
    // white pixel, such as smoothed text would bring, would tint the background, so each colour
    // must be one of these.
    const std::set<QRgb> palette = {White,    Black,       TabLine,    BlankLine,    Red,
                                    JumpBlue, SquaredGrey, RhythmGrey, NotationLine, NotationGuide};
    for (int y = 0; y < SheetHeight; ++y)
        for (int x = 0; x < SheetWidth; ++x)
            ASSERT_TRUE(palette.count(At(x, y))) << x << "," << y << " " << std::hex << At(x, y);
}

TEST(SpriteSheet, PixelsSharedByTwoCellsAreWhite) {
    // Among them the "p" and "b" arrows, which share sheet rows 86 to 88 and column 493.
    const std::vector<Cell> cells = DistinctCells();
    int shared = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const Cell a = cells[i], b = cells[j];
            // The overlap runs from the larger start to the smaller end on each axis; for cells
            // that do not meet, the loops run zero times.
            for (int y = std::max(a.y, b.y); y < std::min(a.y + a.h, b.y + b.h); ++y)
                for (int x = std::max(a.x, b.x); x < std::min(a.x + a.w, b.x + b.w); ++x) {
                    ++shared;
                    EXPECT_EQ(At(x, y), White)
                        << Name(a) << " and " << Name(b) << " at " << x << "," << y;
                }
        }
    EXPECT_GT(shared, 0); // the table does hold overlapping arrows
}

TEST(SpriteSheet, KeyRowsOfTheLineCells) {
    ExpectRows(Blank, {4}, BlankLine);
    ExpectRows(Eraser, {7}, TabLine);
    // The six strings lie 10 rows apart, starting in the cell's first row.
    ExpectRows(StaffLines, {0, 10, 20, 30, 40, 50}, TabLine);
    // Staff head and bar line: the black bar in columns 0 and 1, the lines from column 2.
    ExpectRows(StaffHead, {0, 10, 20, 30, 40, 50}, TabLine, 2);
    // Here the lines start 5 rows down. The tablature puts this cell at y = 25, so row 5 lands on
    // the first string's line at y = 30.
    ExpectRows(BarLine, {5, 15, 25, 35, 45, 55}, TabLine, 2);
    for (int row = 0; row < BarLine.h; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(At(BarLine.x + col, BarLine.y + row), row >= 5 && row <= 55 ? Black : White)
                << row;
    // Repeats: grey lines 5 rows down, the bar in columns 4-5 (open) or 6-7 (closed).
    for (auto [cell, barColumn] : {std::pair{OpenRepeat, 4}, std::pair{ClosedRepeat, 6}})
        for (int row = 0; row < cell.h; ++row) {
            const bool line = row >= 5 && (row - 5) % 10 == 0;
            for (int col : {barColumn, barColumn + 1})
                EXPECT_EQ(At(cell.x + col, cell.y + row), row >= 5 && row <= 55 ? Black : White)
                    << Name(cell) << row;
            const int outside = barColumn == 4 ? 1 : 10; // a column clear of the dots
            EXPECT_EQ(At(cell.x + outside, cell.y + row), line ? TabLine : White)
                << Name(cell) << row;
        }
    // Beam column: four black bars two rows thick.
    ExpectRows(Beam(11), {0, 1, 3, 4, 6, 7, 9, 10}, Black);
    // Rhythm cells, every column alike.
    ExpectRows(RhythmStem, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
               RhythmGrey);
    // Four bars of two rows with a blank row between them; the blank rows are what lets the bars
    // be told apart under the tablature.
    ExpectRows(RhythmBars4, {6, 7, 9, 10, 12, 13, 15, 16}, RhythmGrey);
}

TEST(SpriteSheet, NotationBlockMatchesItsBodyColumnFromColumn30) {
    // Two staves of five lines, 6 rows apart, with their middle lines at 48 and 114 in black. Six
    // rows are two letter steps of a note head, so heads fall by turns on lines and between them.
    std::set<int> dark = {36, 42, 54, 60, 102, 108, 120, 126};
    // The row also serves as the sheet's y below, which holds only while both notation cells start
    // at the top of the sheet.
    for (int row = 0; row < NotationColumn.h; ++row) {
        QRgb expected = White;
        if (row == 48 || row == 114)
            expected = Black;
        else if (dark.count(row))
            expected = NotationLine;
        else if (row % 6 == 0 &&
                 (row <= 30 || (row >= 66 && row <= 96) || (row >= 132 && row <= 144)))
            expected = NotationGuide;
        // The strip shows the block first and continues it with this one column stretched to the
        // view's width. Any difference between the two would show as a seam.
        ASSERT_EQ(At(NotationColumn.x, row), expected) << row;
        // The clef and the letters stay left of column 30 of the block.
        for (int x = NotationBlock.x + 30; x < NotationBlock.x + NotationBlock.w; ++x)
            ASSERT_EQ(At(x, row), expected) << x << "," << row;
    }
}

TEST(SpriteSheet, NoteHeadsSitOnRow13WithTheStemInColumn7) {
    for (Cell c : {QuarterNote, HalfNote}) {
        // The notation puts the cell 13 rows above the head's top, so moving the head or the stem
        // inside the cell would shift each note against its beam.
        for (int y = 2; y <= 12; ++y)
            EXPECT_EQ(At(c.x + 7, y), Black) << Name(c) << y;
        // Only the seven columns left of the stem are searched, so the stem cannot stand in for a
        // missing head.
        EXPECT_TRUE(HasInk({c.x, 13, 7, 1})) << Name(c); // head rows 13 to 17, centre 15
        EXPECT_TRUE(HasInk({c.x, 17, 7, 1})) << Name(c);
        EXPECT_FALSE(HasInk({c.x, 18, c.w, 2}));
        EXPECT_FALSE(HasInk({c.x + 8, 2, c.w - 8, 11})); // nothing right of the stem above
    }
    // A whole note has no stem, so the rows above its head must be empty.
    EXPECT_FALSE(HasInk({WholeNote.x, 2, WholeNote.w, 11}));
    EXPECT_TRUE(HasInk({WholeNote.x, 13, WholeNote.w, 1}));
    EXPECT_TRUE(HasInk({WholeNote.x, 17, WholeNote.w, 1}));
}

TEST(SpriteSheet, NumberCellsAreDistinctAndInTheirColours) {
    std::vector<Cell> black, red;
    for (int n = 0; n <= 29; ++n)
        black.push_back(FretDigit(n));
    for (int n = 30; n <= 46; ++n)
        black.push_back(Number(n));
    for (int m = 2; m <= 16; ++m)
        red.push_back(RepeatCount(m));
    auto pixels = [](Cell c) {
        std::vector<QRgb> v;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x)
                v.push_back(At(x, y));
        return v;
    };
    for (const auto& [cells, ink] : {std::pair{black, Black}, std::pair{red, Red}}) {
        std::set<std::vector<QRgb>> seen;
        for (Cell c : cells) {
            // The insert fails when an equal pixel list is already in the set, which means that
            // two numbers look the same.
            EXPECT_TRUE(seen.insert(pixels(c)).second) << "same picture twice: " << Name(c);
            for (QRgb p : pixels(c))
                ASSERT_TRUE(p == White || p == ink) << Name(c);
        }
    }
    // The counts and the frets share one face.
    EXPECT_EQ(pixels(RepeatCount(12)).size(), pixels(FretDigit(12)).size());
    // Takes one and two digits from both ends of the range. Where the count is red the fret must
    // be black, and nowhere else.
    for (int m : {2, 9, 10, 16}) {
        const auto redPixels = pixels(RepeatCount(m)), blackPixels = pixels(FretDigit(m));
        for (std::size_t i = 0; i < redPixels.size(); ++i)
            ASSERT_EQ(redPixels[i] == Red, blackPixels[i] == Black) << m;
    }
}

TEST(SpriteSheet, StrokesSurviveAShrinkingStretch) {
    // A technique glyph squeezed into the arc width of a narrow view (HS - 13) keeps every
    // stroke: shrinking ANDs the covered source columns instead of dropping some.
    PictureBox source, target;
    source.SetPicture(Sheet());
    target.resize(40, 12);
    // 17 is what a column of 30 leaves after the 13 taken off; 9 and 4 stand for much narrower
    // views.
    for (int k = 0; k < TechniqueGlyphCount; ++k)
        for (int width : {17, 9, 4}) {
            target.SetBackColor(0xFFFFFF);
            const Cell c = Technique(k);
            target.StretchBlt(0, 0, width, c.h, source, c.x, c.y, c.w, c.h, SRCCOPY);
            for (int row = 0; row < c.h; ++row) {
                bool sourceInk = false, targetInk = false;
                for (int x = 0; x < c.w; ++x)
                    sourceInk |= At(c.x + x, c.y + row) != White;
                for (int x = 0; x < width; ++x)
                    targetInk |= target.PixelRgb(x, row) != qRgb(255, 255, 255);
                // The check works both ways: a row with ink must keep some, and a blank row must
                // stay blank.
                EXPECT_EQ(sourceInk, targetInk)
                    << "glyph " << k << " width " << width << " row " << row;
            }
        }
}
