/*
 * Draws the score as tablature staves by copying glyph cells from the sprite sheet, and repaints
 * just the parts that differ from what the view already holds. refreshdrawing is the way in: it
 * works out the layout, publishes it, has DrawStaves update the staves, then sees to the notation
 * strip, scroll bar and cursor. DrawStaves keeps a snapshot of each staff on screen with the
 * rectangles its glyphs cover, compares it with the document and collects stale rectangles, which
 * Redraw erases and paints again. DrawCell and DrawBarMark serve both for painting and for
 * measuring those rectangles, so a glyph's place is written down once.
 */
#include "view/tablature_view.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "platform/picture_box.h"
#include "platform/vb_color.h"
#include "platform/vb_scroll.h"
#include "view/sprite_sheet.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {
using Sprite::Cell;

constexpr int CW = TablatureView::CursorWidth;

// The value of a cell that is exactly a number from 0 to 99 in plain digits ("7", "29"), or -1.
// Cells are compared as exact texts: " 5" and "05" are not numbers here.
int PlainNumber(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    if (text.size() == 2 && text[0] >= '1' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9')
        return (text[0] - '0') * 10 + (text[1] - '0');
    return -1;
}

void Copy(PictureBox& view, int x, int y, const PictureBox& sheet, Cell cell, std::uint32_t rop) {
    view.BitBlt(x, y, cell.w, cell.h, sheet, cell.x, cell.y, rop);
}

void Stretch(PictureBox& view, int x, int y, int w, const PictureBox& sheet, Cell cell,
             std::uint32_t rop) {
    view.StretchBlt(x, y, w, cell.h, sheet, cell.x, cell.y, cell.w, cell.h, rop);
}

// A glyph of a cell or bar mark: drawn on `view` when there is one, its rectangle added to
// `reach` when asked for.
void Copy(PictureBox* view, QRect* reach, int x, int y, const PictureBox& sheet, Cell cell,
          std::uint32_t rop) {
    if (reach)
        *reach |= QRect(x, y, cell.w, cell.h);
    if (view)
        Copy(*view, x, y, sheet, cell, rop);
}

void Stretch(PictureBox* view, QRect* reach, int x, int y, int w, const PictureBox& sheet,
             Cell cell, std::uint32_t rop) {
    // A column narrower than the cursor leaves a technique glyph no room (HS - CW is zero or
    // less). It is then neither drawn nor added to the reach, so measuring and painting agree.
    if (w <= 0)
        return;
    if (reach)
        *reach |= QRect(x, y, w, cell.h);
    if (view)
        Stretch(*view, x, y, w, sheet, cell, rop);
}

// The cell of `grid` as stored, empty outside it.
TextCell StoredCell(const CellGrid& grid, int column, int row) {
    const TextCell* cells = grid.ColumnCells(column);
    return cells && row >= 0 && row < grid.RowCount() ? cells[row] : TextCell{};
}

// The bend arrows by code: "p0.5" ... "p3.0" and "b0.5" ... "b3.0" give 0 ... 5, else -1.
int BendIndex(std::string_view code) {
    static constexpr std::string_view sizes[6] = {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0"};
    if (code.size() != 4)
        return -1;
    for (int i = 0; i < 6; ++i)
        if (code.substr(1) == sizes[i])
            return i;
    return -1;
}

// A track index outside TrackIsInstrument (a document still being built) counts as a six-string
// track: no drum numbers.
bool IsPercussion(const ScoreDocument& doc) {
    const int trackIndex = doc.CurrentTrack - 1;
    return doc.TrackIsInstrument.Contains(trackIndex) && !doc.TrackIsInstrument.Get(trackIndex);
}
} // namespace

TablatureView::TablatureView() = default;
TablatureView::~TablatureView() = default;

void LoadSpriteSheet(PictureBox& picSource) {
    picSource.hide();
    picSource.SetPicture(Sprite::PaintSpriteSheet(), true);
}

int TablatureView::ColumnWidth(int viewWidth) {
    // 60 pixels are set aside for the margins and the rest is shared by 32 columns: a view 1020
    // wide gives 960 / 32 = 30. A view narrower than the margins gives a negative width; 0 gives
    // -60 / 32 = -1.875.
    return RoundHalfEvenInt((viewWidth - 60) / 32.0);
}

int TablatureView::StavesThatFit(int viewHeight) {
    // The division rounds down, so a staff that would fit just in part is not counted. A view
    // lower than one band still gets one staff.
    return std::max(1, viewHeight / StaffBand);
}

// Counts the columns from a note to the end of its arc: the distance to the next note on the same
// string, at most 9. A next note three columns on gives 3. Compare relies on this limit of 9 when
// it marks the arcs that a changed note affects.
int TablatureView::ArcColumns(const ScoreDocument& doc, int column, int gridRow, char kind) {
    const int X = doc.FileDataXSize;
    int j = 1;
    // The two kinds part ways at the document's last column. With column = X - 1 and an empty cell
    // after it, 'h' steps on before it tests the end and gives 2, while 't' tests first and gives
    // 1. Merging the loops would change the width of one of the arcs.
    if (kind == 'h') {
        for (;;) {
            if (!doc.NoteGrid.IsEmpty(column + j, gridRow) || j == 9)
                break;
            ++j;
            if (column + j >= X)
                break;
        }
    } else {
        for (;;) {
            if (!doc.NoteGrid.IsEmpty(column + j, gridRow) || j == 9 || column + j >= X)
                break;
            ++j;
        }
    }
    return j;
}

// Paints the note and technique of string n in column c, or with a null view just measures them
// into reach. The string's line runs at y0 + 30, and the vertical offsets follow from it: a 7-row
// note cell placed at y0 + 26 has its row 4 on the line, a 12-row technique cell placed at y0 + 23
// its row 7.
void TablatureView::DrawCell(const ScoreDocument& doc, PictureBox* view, QRect* reach,
                             const PictureBox& sheet, int staff, int top, int c, int n,
                             bool percussion) const {
    const int HS = HorizontalSpacing;
    const int x0 = HS * c;
    const int y0 = top + 10 * n;
    const int column = ScoreDocument::ColumnsPerStaff * staff + c;
    const int gridRow = ScoreDocument::RowOf(doc.CurrentTrack, n);

    // Note glyph, on every track.
    const std::string_view note = doc.NoteGrid.View(column, gridRow);
    const int fret = PlainNumber(note);
    if (fret >= 0 && fret <= 29)
        Copy(view, reach, x0 + 24, y0 + 26, sheet, Sprite::FretDigit(fret), SRCCOPY);
    else if (note == "x")
        Copy(view, reach, x0 + 24, y0 + 26, sheet, Sprite::DeadNote, SRCCOPY);
    else if (note == ">")
        Copy(view, reach, x0 + 24, y0 + 26, sheet, Sprite::JumpArrow, SRCCOPY);

    // Drum number k - 34 of the General MIDI key k; key 81 falls on the cell after "46", the
    // jump arrow.
    if (percussion && fret >= 35 && fret <= 81) {
        // Key 35 shows "1", 63 shows "29" and 64 shows "30", where the sheet goes on in its second
        // row of numbers. Values 30 to 34 match neither this range nor the fret range above, so
        // they draw no glyph.
        const Cell cell = fret <= 63   ? Sprite::FretDigit(fret - 34)
                          : fret <= 80 ? Sprite::Number(fret - 34)
                                       : Sprite::JumpArrow;
        Copy(view, reach, x0 + 24, y0 + 26, sheet, cell, SRCCOPY);
    }

    // Technique glyph, also on an empty note cell.
    const std::string_view code = doc.TechniqueGrid.View(column, gridRow);
    if (code.empty())
        return;
    const int narrow = HS - CW;
    if (code.size() == 1) {
        // The cast matters for 0xB2: where char is signed that byte is negative, and its case
        // label would not match.
        switch (static_cast<unsigned char>(code[0])) {
        case 'h':
            // The arc starts at the right of the note and ends where the next note's glyph begins:
            // x0 + 24 + CW plus j * HS - CW is x0 + 24 + j * HS. With j = 3 and HS = 30 that is x0
            // + 114.
            Stretch(view, reach, x0 + 24 + CW, y0 + 23,
                    ArcColumns(doc, column, gridRow, 'h') * HS - CW, sheet,
                    Sprite::Technique(Sprite::HammerOn), SRCCOPY);
            break;
        case 's':
            Stretch(view, reach, x0 + 24 + CW, y0 + 23, narrow, sheet,
                    Sprite::Technique(Sprite::Slide), SRCCOPY);
            break;
        case 'v':
            Stretch(view, reach, x0 + 24 + CW, y0 + 23, narrow, sheet,
                    Sprite::Technique(Sprite::Vibrato), SRCCOPY);
            break;
        case 'w':
            Stretch(view, reach, x0 + 24 + CW, y0 + 23, narrow, sheet,
                    Sprite::Technique(Sprite::Whammy), SRCCOPY);
            break;
        case 'd':
            Stretch(view, reach, x0 + 24 + CW, y0 + 23, narrow, sheet,
                    Sprite::Technique(Sprite::Dive), SRCCOPY);
            break;
        case '.':
            // ANDing with white leaves a pixel as it is, so just the dot's ink is added and the
            // staff line stays visible around it. The SRCCOPY glyphs above instead replace the
            // line with their whole cell, white included.
            Copy(view, reach, x0 + 24 + CW, y0 + 29, sheet, Sprite::StaccatoDot, SRCAND);
            break;
        case 'g':
            Copy(view, reach, x0 + 21, y0 + 25, sheet, Sprite::GhostOpen, SRCAND);
            Copy(view, reach, x0 + 20 + CW, y0 + 25, sheet, Sprite::GhostClose, SRCAND);
            break;
        case 'm':
            Copy(view, reach, x0 + 19 + CW, y0 + 23, sheet, Sprite::Technique(Sprite::Harmonic),
                 SRCAND);
            break;
        case 'f':
            Stretch(view, reach, x0 + 22 + CW, y0 + 23, narrow, sheet,
                    Sprite::Technique(Sprite::FadeIn), SRCAND);
            break;
        case 't':
            Stretch(view, reach, x0 + 22 + CW, y0 + 23,
                    ArcColumns(doc, column, gridRow, 't') * HS - CW, sheet,
                    Sprite::Technique(Sprite::Tapping), SRCAND);
            break;
        case 'l':
            Copy(view, reach, x0 + 19 + CW, y0 + 23, sheet, Sprite::Technique(Sprite::Slap),
                 SRCAND);
            break;
        case 'o':
            Copy(view, reach, x0 + 19 + CW, y0 + 23, sheet, Sprite::Technique(Sprite::Pop), SRCAND);
            break;
        case 'r':
            Stretch(view, reach, x0 + 19 + CW, y0 + 23, narrow, sheet,
                    Sprite::Technique(Sprite::RingArrow), SRCAND);
            break;
        case 0xB2: // "²" in Windows-1252, as the grids hold it
            Copy(view, reach, x0 + 19 + CW, y0 + 23, sheet, Sprite::Squared, SRCAND);
            break;
        default:
            break;
        }
        return;
    }
    // BendIndex looks at the size and not at the first letter, so "x1.0" also gives 1. The letter
    // is tested below, and a code with any other letter draws nothing.
    const int bend = BendIndex(code);
    if (bend < 0)
        return;
    if (code[0] == 'p') {
        Copy(view, reach, x0 + 22 + CW, y0 + 27, sheet, Sprite::Release[bend], SRCAND);
    } else if (code[0] == 'b') {
        // The offset depends on the arrow's height, so that its last row ends just above the
        // string's line at y0 + 30: 13 + 17 - 1 = 29, 1 + 28 - 1 = 28 and -3 + 32 - 1 = 28. On the
        // first string the tallest arrows thus begin 3 rows above the staff's own top, in rows
        // shared with the staff above.
        const int dy = bend == 0 ? 13 : bend == 1 ? 1 : -3;
        Copy(view, reach, x0 + 22 + CW, y0 + dy, sheet, Sprite::Bend[bend], SRCAND);
    }
}

void TablatureView::DrawBarMark(const ScoreDocument& doc, PictureBox* view, QRect* reach,
                                const PictureBox& sheet, int staff, int top, int c) const {
    const int x0 = HorizontalSpacing * c;
    const std::string_view mark = doc.BarMarks.View(ScoreDocument::ColumnsPerStaff * staff + c);
    if (mark == ".") {
        Copy(view, reach, x0 + 16, top + 25, sheet, Sprite::BarLine, SRCAND);
    } else if (mark == "r") {
        Copy(view, reach, x0 + 8, top + 25, sheet, Sprite::OpenRepeat, SRCAND);
    } else if (mark.size() >= 2 && mark[0] == 'r') {
        // The stored number is one less than the count shown: "r3" draws a closing repeat with 4,
        // and "r15" gives 16, the last count on the sheet. "r0", "r16" and "r03" fall outside the
        // test and draw nothing, not even the bar.
        const int times = PlainNumber(mark.substr(1));
        if (times >= 1 && times <= 15) {
            Copy(view, reach, x0 + 12, top + 25, sheet, Sprite::ClosedRepeat, SRCAND);
            Copy(view, reach, x0 + 6, top + 17, sheet, Sprite::TimesSign, SRCAND);
            Copy(view, reach, x0 + 14, top + 17, sheet, Sprite::RepeatCount(times + 1), SRCAND);
        }
    }
}

void TablatureView::DrawStaff(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet,
                              int staff, int top) const {
    DrawStaff(doc, view, sheet, staff, top, nullptr);
}

void TablatureView::DrawStaff(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet,
                              int staff, int top, const Reaches* reaches, const QRect& part) const {
    const int W = view.width();
    const int lines = top + 30;
    Copy(view, 12, lines, sheet, Sprite::StaffHead, SRCCOPY);
    // The lines run from x 22 up to W - 13, the last column of the end bar placed at W - 14. In a
    // view 700 wide they fill 22 to 687 and the bar takes 686 and 687.
    Stretch(view, 22, lines, W - 34, sheet, Sprite::StaffLines, SRCCOPY);
    const bool percussion = IsPercussion(doc);
    const bool whole = part.isEmpty();
    // Where a part is drawn again, a glyph that reaches elsewhere leaves it as it is.
    const auto draw = [&](const QRect* reach, const auto& drawGlyph) {
        // An empty part means the whole staff, and the test then stops before it reads reach,
        // which may be null. A caller that passes a part must therefore pass reaches too, measured
        // from the document as it is now.
        if (whole || reach->intersects(part))
            drawGlyph();
    };
    // A column's bar mark is ANDed once, after its six strings: ANDing it after each string, as
    // the mark is the same on every pass, gives the same pixels, since nothing a string draws
    // after it reaches the mark's columns.
    for (int c = 0; c < Columns; ++c) {
        // The order of strings and columns is part of the picture. A technique cell covers y0 + 23
        // to y0 + 34 and the next string's begins at y0 + 33, so where both are copied with
        // SRCCOPY the later one wins the two shared rows.
        for (int n = 0; n < Strings; ++n)
            draw(reaches ? &reaches->cells[c * Strings + n] : nullptr,
                 [&] { DrawCell(doc, &view, nullptr, sheet, staff, top, c, n, percussion); });
        draw(reaches ? &reaches->bars[c] : nullptr,
             [&] { DrawBarMark(doc, &view, nullptr, sheet, staff, top, c); });
    }
    // Copied last, so that the bar stands over any glyph or arc of the last columns that runs into
    // it.
    Copy(view, W - 14, lines, sheet, Sprite::EndBar, SRCCOPY);
}

void TablatureView::Publish(const ViewSurfaces& s) const {
    if (s.HorizontalSpacing)
        *s.HorizontalSpacing = HorizontalSpacing;
    if (s.VisibleStaffs)
        *s.VisibleStaffs = VisibleStaffs;
}

// Compares what bears on the staff as a whole rather than on one cell. When any of it differs,
// comparing cell by cell says too little: with a new spacing the same texts land elsewhere.
bool TablatureView::StaffCells::SameLook(const StaffCells& o) const {
    return width == o.width && spacing == o.spacing && backColor == o.backColor &&
           sheet == o.sheet && percussion == o.percussion && columns == o.columns;
}

bool TablatureView::StaffCells::operator==(const StaffCells& o) const {
    // Whole cells are compared byte by byte, not as texts. Cells that read alike but differ in
    // some other byte would count as changed, which costs a repaint and leaves the picture right.
    return SameLook(o) && std::memcmp(notes, o.notes, sizeof notes) == 0 &&
           std::memcmp(techniques, o.techniques, sizeof techniques) == 0 &&
           std::memcmp(emptyPast, o.emptyPast, sizeof emptyPast) == 0 &&
           std::equal(std::begin(bars), std::end(bars), std::begin(o.bars));
}

void TablatureView::ReadStaff(const ScoreDocument& doc, const PictureBox& view,
                              const PictureBox& sheet, int staff, bool percussion,
                              StaffCells& cells) const {
    const int column0 = Columns * staff;
    cells.width = view.width();
    cells.spacing = HorizontalSpacing;
    cells.backColor = VbColorRgb(view.BackColor()); // a system colour may change
    cells.sheet = sheet.Generation();
    cells.percussion = percussion;
    // Arcs stop at the document's end, so a document that grows or shrinks can change an arc
    // although no cell of the staff did. With FileDataXSize 70 and column0 64 the value is 6;
    // beyond Reach the end no longer matters and the value stays put.
    cells.columns = std::clamp(doc.FileDataXSize - column0, 0, Reach);
    const int row0 = ScoreDocument::RowOf(doc.CurrentTrack, 0);
    const auto read = [&](const CellGrid& grid, TextCell* into, int c) {
        const int column = column0 + c;
        const TextCell* stored = grid.ColumnCells(column);
        for (int n = 0; n < Strings; ++n) {
            const int row = row0 + n;
            // Places outside the grid are written as empty cells rather than skipped, because the
            // snapshot is reused and would otherwise keep the texts of the staff read before.
            into[n] = stored && row >= 0 && row < grid.RowCount() ? stored[row] : TextCell{};
        }
    };
    for (int c = 0; c < Columns; ++c) {
        read(doc.NoteGrid, cells.notes + c * Strings, c);
        read(doc.TechniqueGrid, cells.techniques + c * Strings, c);
        const std::string_view bar = doc.BarMarks.View(column0 + c);
        if (cells.bars[c] != bar)
            cells.bars[c].assign(bar);
    }
    for (int n = 0; n < Strings; ++n) {
        // One bit for each column just past the staff, set when string n has no note there. An arc
        // from the last columns can end at such a note, and for its length it matters only whether
        // there is one, not which. The mask has 16 bits, so Reach - Columns must not exceed 16.
        std::uint16_t empty = 0;
        for (int k = 0; k < Reach - Columns; ++k)
            if (StoredCell(doc.NoteGrid, column0 + Columns + k, row0 + n).IsEmpty())
                empty |= std::uint16_t(1u << k);
        cells.emptyPast[n] = empty;
    }
}

// Marks the cells and bars whose glyphs may differ between two snapshots of a staff. It looks at
// neither spacing, sheet, track kind nor the document's end, so SameLook must hold first. Marking
// too many cells is harmless, marking too few leaves old ink on the view.
TablatureView::Differing TablatureView::Compare(const StaffCells& a, const StaffCells& b) {
    Differing d;
    // An arc runs to the next note on its string, at most 9 columns on: a note that comes or
    // goes changes the arcs of the 9 columns before it.
    const auto arcsBefore = [&d](int column, int n) {
        // Both ends are held inside the staff: a note at column 4 marks columns 0 to 3, and one at
        // Columns + 2, already on the next staff, marks Columns - 7 to Columns - 1.
        for (int c = std::max(0, column - 9); c < std::min(column, Columns); ++c)
            d.cells.set(std::size_t(c * Strings + n));
    };
    for (int i = 0; i < Cells; ++i) {
        const TextCell &noteA = a.notes[i], &noteB = b.notes[i];
        const TextCell &codeA = a.techniques[i], &codeB = b.techniques[i];
        if (std::memcmp(&noteA, &noteB, sizeof noteA) != 0 ||
            std::memcmp(&codeA, &codeB, sizeof codeA) != 0)
            d.cells.set(std::size_t(i));
        // Replacing "5" with "7" leaves the arcs before it as long as they were, so just the cell
        // itself is marked. Filling or emptying a cell moves their end.
        if (noteA.IsEmpty() != noteB.IsEmpty())
            arcsBefore(i / Strings, i % Strings);
    }
    // The XOR leaves a bit set where a note came or went past the staff: masks 101 and 100 differ
    // in bit 0, the first column of the next staff.
    for (int n = 0; n < Strings; ++n)
        for (int k = 0; k < Reach - Columns; ++k)
            if (((a.emptyPast[n] ^ b.emptyPast[n]) >> k) & 1u)
                arcsBefore(Columns + k, n);
    for (int c = 0; c < Columns; ++c)
        if (a.bars[c] != b.bars[c])
            d.bars.set(std::size_t(c));
    return d;
}

QRect TablatureView::ReachOf(const Differing& d, const Reaches& reaches) {
    // The result is one bounding rectangle, so two changes far apart also take in what lies
    // between them. Like the reaches it is relative to the staff's top.
    QRect area;
    for (int i = 0; i < Cells; ++i)
        if (d.cells.test(std::size_t(i)))
            area |= reaches.cells[i];
    for (int c = 0; c < Columns; ++c)
        if (d.bars.test(std::size_t(c)))
            area |= reaches.bars[c];
    return area;
}

QRect TablatureView::CellReach(const ScoreDocument& doc, const PictureBox& sheet, int staff,
                               bool percussion, int cell) const {
    QRect reach;
    // Runs the painting code without a view and with top 0, so the rectangle is relative to the
    // staff and stays valid when the staff scrolls to another row. Cells are numbered column by
    // column: with 6 strings, cell 45 is column 7, string 3. A cell without glyphs gives an empty
    // rectangle.
    DrawCell(doc, nullptr, &reach, sheet, staff, 0, cell / Strings, cell % Strings, percussion);
    return reach;
}

QRect TablatureView::BarReach(const ScoreDocument& doc, const PictureBox& sheet, int staff,
                              int column) const {
    QRect reach;
    DrawBarMark(doc, nullptr, &reach, sheet, staff, 0, column);
    return reach;
}

void TablatureView::Measure(const ScoreDocument& doc, const PictureBox& sheet, int staff,
                            bool percussion, Reaches& reaches) const {
    for (int i = 0; i < Cells; ++i)
        reaches.cells[i] = CellReach(doc, sheet, staff, percussion, i);
    for (int c = 0; c < Columns; ++c)
        reaches.bars[c] = BarReach(doc, sheet, staff, c);
}

void TablatureView::Redraw(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet,
                           const QRect& area) const {
    // Every staff whose rows, with those it shares above and below, meet the area is drawn
    // there again onto the background: the shared rows are drawn only by ANDing.
    view.SetClip(area);
    // ANDing can darken a pixel but not lighten it, so old ink has to be erased before the glyphs
    // go on. The clip set above is needed as well: DrawStaff copies the staff's head, lines and
    // end bar at full size whatever the area.
    view.FillRect(area.left(), area.top(), area.width(), area.height(), view.BackColor());
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        const int top = StaffBand * int(row);
        if (!area.intersects(
                QRect(0, top - AboveBand, view.width(), AboveBand + StaffBand + BelowBand)))
            continue;
        // The reaches are relative to the staff's top while the area is in view coordinates, hence
        // the shift by -top.
        DrawStaff(doc, view, sheet, composed_.first + int(row), top, &shown_[row]->reaches,
                  area.translated(0, -top));
    }
    view.SetClip(QRect());
}

// Brings the view up to date for staves first to last - 1 in three steps: take over the snapshots
// of staves that are still on screen, collect the stale rectangles, then repaint them. A last
// below first counts as no staves, and the view is then cleared.
void TablatureView::DrawStaves(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet,
                               int first, int last) {
    const QSize size = std::as_const(view).Image().size();
    const int W = size.width(), H = size.height();
    const bool percussion = IsPercussion(doc);
    const int shift = first - composed_.first; // staves scrolled by
    const bool sameLayout = composed_.first >= 0 && composed_.width == W && composed_.height == H &&
                            composed_.backColor == view.BackColor();
    const int rows = std::max(last - first, 0);
    const int fillTop = rows > 0 ? StaffBand * rows + BelowBand : 0;
    const int bandHeight = AboveBand + StaffBand + BelowBand;

    // The screen rows that keep what they show, moved there by the scroll.
    std::vector<std::unique_ptr<Shown>> was = std::move(shown_);
    shown_.clear();
    shown_.resize(std::size_t(rows));
    int firstKept = rows, lastKept = -1;
    if (sameLayout)
        for (int row = 0; row < rows; ++row) {
            // Scrolling from staff 2 to staff 3 gives shift 1: row 0 takes over what row 1 showed,
            // and the last row finds no snapshot and stays null, which marks it as new for the
            // loop below.
            const int from = row + shift;
            if (from >= 0 && from < int(was.size()) && was[std::size_t(from)]) {
                shown_[std::size_t(row)] = std::move(was[std::size_t(from)]);
                firstKept = std::min(firstKept, row);
                lastKept = row;
            }
        }

    // Only what differs from what the view holds is drawn again: the rows that came into view,
    // the cells that changed, and what was drawn over the staves since.
    stale_.clear();
    const auto staleRows = [&](int top, int bottom) {
        top = std::max(top, 0);
        bottom = std::min(bottom, H);
        if (top < bottom)
            stale_.push_back(QRect(0, top, W, bottom - top));
    };
    RectSet drawnOver = view.TakeDrawnArea();
    // No row is kept on the first drawing, after a change of size or background, or after a jump
    // past all the staves shown. There is then nothing worth scrolling or comparing.
    const bool whole = lastKept < 0;
    if (whole) {
        view.BeginOverwrite();
        staleRows(0, H);
    } else if (shift != 0) {
        const int dy = -StaffBand * shift;
        view.ScrollRows(0, H, dy);
        // What was drawn over the staves has been scrolled along with them, so its rectangles move
        // by the same dy before they are erased.
        RectSet moved;
        for (const QRect& r : drawnOver)
            moved.Add(r.translated(0, dy) & QRect(0, 0, W, H));
        drawnOver = moved;
        // Inside the staves that stayed, the rows that only they draw are as they were; the
        // rows they share with a staff above or below now meet another staff.
        staleRows(0, StaffBand * firstKept + BelowBand);
        // With three rows scrolled on by one staff, rows 0 and 1 are kept and this starts at 2 *
        // StaffBand - AboveBand, the first row the new staff can draw on.
        staleRows(StaffBand * lastKept + StaffBand - AboveBand, H);
    } else if (fillTop != composed_.fillTop) {
        // The staves stayed in place but their number changed. For the smaller count r this start
        // equals StaffBand * r - AboveBand, where the first staff that came or went begins to
        // draw.
        staleRows(std::min(fillTop, composed_.fillTop) - AboveBand - BelowBand, H);
    }
    // A rectangle that lies wholly in a stale one is dropped. Partial overlaps may stay, since
    // Redraw erases its area first and painting a pixel's area twice gives the same result.
    if (!whole)
        for (const QRect& r : drawnOver)
            if (std::none_of(stale_.begin(), stale_.end(),
                             [&](const QRect& held) { return held.contains(r); }))
                stale_.push_back(r);

    for (int row = 0; row < rows; ++row) {
        const int staff = first + row;
        const int bandTop = StaffBand * row - AboveBand;
        auto& held = shown_[std::size_t(row)];
        if (!held) {
            held = std::make_unique<Shown>();
            ReadStaff(doc, view, sheet, staff, percussion, held->cells);
            Measure(doc, sheet, staff, percussion, held->reaches);
            if (!whole)
                staleRows(bandTop, bandTop + bandHeight);
            continue;
        }
        // read_ is a scratch snapshot kept between calls. The swaps below hand the new state to
        // the row and leave the old one here, to be overwritten by the next ReadStaff.
        StaffCells& now = read_;
        ReadStaff(doc, view, sheet, staff, percussion, now);
        if (now == held->cells)
            continue;
        if (!now.SameLook(held->cells)) {
            std::swap(held->cells, now);
            Measure(doc, sheet, staff, percussion, held->reaches);
            staleRows(bandTop, bandTop + bandHeight);
            continue;
        }
        // A typed note: what the changed glyphs covered, and what they cover now.
        const Differing d = Compare(held->cells, now);
        // The old reaches have to be collected before the loops below overwrite them. When an arc
        // shrinks from 5 columns to 2, just the old rectangle covers the ink that must go.
        QRect area = ReachOf(d, held->reaches);
        for (int i = 0; i < Cells; ++i)
            if (d.cells.test(std::size_t(i)))
                area |= held->reaches.cells[i] = CellReach(doc, sheet, staff, percussion, i);
        for (int c = 0; c < Columns; ++c)
            if (d.bars.test(std::size_t(c)))
                area |= held->reaches.bars[c] = BarReach(doc, sheet, staff, c);
        std::swap(held->cells, now);
        area = area.translated(0, StaffBand * row) & QRect(0, bandTop, W, bandHeight) &
               QRect(0, 0, W, H);
        if (!area.isEmpty())
            stale_.push_back(area);
    }

    composed_.width = W;
    composed_.height = H;
    composed_.backColor = view.BackColor();
    // Redraw numbers its staves from composed_.first, so this has to be set before the loop below
    // calls it.
    composed_.first = first;
    composed_.fillTop = fillTop;
    // Repainting waits until the loop over the rows is done. An area can touch the rows shared
    // with a neighbouring staff, and Redraw then reads that staff's reaches as well, which must
    // exist and match the document by then.
    for (const QRect& area : stale_) {
        Redraw(doc, view, sheet, area);
        redrawn_.Add(area);
    }
    view.TakeDrawnArea(); // this redraw's own drawing, which `shown_` describes
}

void TablatureView::refreshdrawing(const ScoreDocument& doc, const ViewSurfaces& s) {
    if (s.DrawFretBoard)
        s.DrawFretBoard();
    const int W = s.picDocument ? s.picDocument->width() : 0;
    const int H = s.picDocument ? s.picDocument->height() : 0;
    VisibleStaffs = std::int16_t(StavesThatFit(H));
    HorizontalSpacing = std::int16_t(ColumnWidth(W));
    Publish(s);

    // Without the sprite sheet there is no staff to draw: the view is only cleared.
    if (s.picDocument && !s.picSource && !s.PicturesHeld)
        s.picDocument->Cls();
    // Asked once the layout values are out, as the notation draws with them.
    const bool stripKept = s.StripKept && s.StripKept();
    // The one answer in stripKept governs both this clearing and the copying of the notation block
    // further down, so the strip is either cleared and drawn anew or left alone altogether.
    if (s.picStandardNotation && !stripKept)
        s.picStandardNotation->Cls();

    if (s.picDocument && s.picSource) {
        // TopStaff at or past TotalStaves (staves deleted while scrolled to the end) draws no
        // staff; the scroll range below pulls the view back.
        const int first = doc.TopStaff;
        // With TopStaff 5, room for 3 and 6 staves in all, last is 6 and one staff is drawn. If
        // TopStaff lies past the end, last falls below first, which DrawStaves takes as no rows.
        const int last = std::min(first + VisibleStaffs, doc.TotalStaves);
        DrawStaves(doc, *s.picDocument, *s.picSource, first, last);
    }

    if (s.picStandardNotation && s.picSource && !stripKept) {
        Copy(*s.picStandardNotation, 9, 30, *s.picSource, Sprite::NotationBlock, SRCCOPY);
        // Starts at 39 = 9 + 30, column 30 of the block just copied, from where the block holds
        // nothing but level lines; the overlap therefore does not show. The width comes from the
        // tablature view, so the lines end at W - 12 like the staves' neighbourhood above would
        // suggest: 39 + W - 50 is W - 11, the first column left free.
        Stretch(*s.picStandardNotation, 39, 30, W - 50, *s.picSource, Sprite::NotationColumn,
                SRCCOPY);
    }

    // May redraw nested: a maximum below the bar's value moves it, and its Change handler moves
    // TopStaff and calls the redraw again before this one goes on.
    if (s.VScroll1)
        s.VScroll1->SetMax(VisibleStaffs < doc.TotalStaves ? doc.TotalStaves - VisibleStaffs + 1
                                                           : 1);

    if (s.DrawStandardNotation)
        s.DrawStandardNotation();
    if (s.picStandardNotation)
        s.picStandardNotation->Refresh();
    if (s.picDocument)
        s.picDocument->Refresh();

    // The scroll bar may have run a complete redraw inside this one, and callbacks have run since.
    // The spacing is therefore worked out again from the present width and published before the
    // cursor is placed with it.
    HorizontalSpacing = std::int16_t(ColumnWidth(s.picDocument ? s.picDocument->width() : 0));
    Publish(s);
    // Note glyphs start at 24 plus the column's offset, so the cursor begins two pixels to their
    // left: spacing 30 and note 4 give 142, with the glyph at 144.
    if (s.SetCursorLeft)
        s.SetCursorLeft(HorizontalSpacing * doc.CurrentNoteNumber + 22);
    if (s.MoveCursorNowhere)
        s.MoveCursorNowhere();
    if (s.UpdateTechniqueButtons)
        s.UpdateTechniqueButtons();
    if (s.SetDebugLabel)
        s.SetDebugLabel();
    if (s.SetCaption)
        s.SetCaption("Quillfret - " + doc.flTitle + " by " + doc.flAuthor);
}
