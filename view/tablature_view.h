#pragma once
// The full redraw of the editor (`refreshdrawing`): the visible staves of the current track from
// the sprite sheet, the notation strip's background, the scroll range, the cursor's column and
// the caption. The main window owns one TablatureView and passes its controls in ViewSurfaces;
// the redraw reads the document and writes only the layout values, the pictures, the scroll
// range, the cursor's left edge and the caption.
#include "document/cell_grid.h"
#include "document/score_model.h"
#include "platform/picture_box.h"

#include <QRect>
#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VbScrollBar;

// The controls of the main window that the redraw draws on or moves, and the steps of other
// parts of the window that it runs in its order. Any of them may be missing (null or empty)
// while the window is being built: that step is left out.
struct ViewSurfaces {
    PictureBox* picDocument = nullptr;
    PictureBox* picStandardNotation = nullptr;
    const PictureBox* picSource = nullptr;
    // The window has not been shown yet: its first show draws everything, so the pictures are
    // neither sized, cleared nor drawn now; only the layout values are worked out.
    bool PicturesHeld = false;
    // Setting its Max may run its Change handler, which moves TopStaff and redraws (nested).
    VbScrollBar* VScroll1 = nullptr;
    // Moves the cursor rectangle nCursor to a new left edge; its top stays.
    std::function<void(int left)> SetCursorLeft;
    std::function<void(const QString&)> SetCaption;
    // The window's own copies of the layout values, written as soon as they are worked out:
    // the steps the redraw runs (notation, cursor, status line) read them.
    int* HorizontalSpacing = nullptr;
    int* VisibleStaffs = nullptr;
    std::function<void()> DrawFretBoard;
    std::function<void()> DrawStandardNotation;
    // Whether this redraw and DrawStandardNotation leave the notation strip as it is: hidden, or
    // already showing what they would draw on it.
    std::function<bool()> StripKept;
    std::function<void()> MoveCursorNowhere;
    std::function<void()> UpdateTechniqueButtons;
    std::function<void()> SetDebugLabel;
};

// Fills the hidden picture box `picSource` with the sprite sheet; the copies read its image, so
// it serves while hidden.
void LoadSpriteSheet(PictureBox& picSource);

class TablatureView {
public:
    TablatureView();
    ~TablatureView();
    TablatureView(const TablatureView&) = delete;
    TablatureView& operator=(const TablatureView&) = delete;

    // The parts of the view the staves drew again since its holder last cleared it: what was
    // drawn over them there is gone.
    RectSet& RedrawnArea() { return redrawn_; }

    // Width of the cursor rectangle nCursor; the technique glyphs are placed from it.
    static constexpr int CursorWidth = 13;
    static constexpr int StaffBand = 100;

    // Layout values, 16-bit as the window keeps them; read by the cursor movement, the mouse
    // placement, the notation renderer and the status line.
    std::int16_t HorizontalSpacing = 0;
    std::int16_t VisibleStaffs = 0;

    void refreshdrawing(const ScoreDocument& doc, const ViewSurfaces& surfaces);

    // Column width for a view `viewWidth` pixels wide: nearest((W - 60) / 32), a half to even.
    static int ColumnWidth(int viewWidth);
    // Staves that fit in a view `viewHeight` pixels high, at least 1.
    static int StavesThatFit(int viewHeight);

    // One staff (0-based `staff`) of the current track in the band of rows from `top`: frame,
    // notes, drum numbers, bar marks, techniques, end line. Cells outside the grids draw nothing.
    // It draws from AboveBand rows above the band to BelowBand rows below it, and those rows
    // only by ANDing, so that staves drawn apart and ANDed there give the same pixels.
    void DrawStaff(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet, int staff,
                   int top) const;
    static constexpr int AboveBand = 3; // a bend on the first string
    static constexpr int BelowBand = 9; // a release on the last string
    // Columns from absolute column `column` to the next note on grid row `gridRow`, at most 9,
    // by the scan of a hammer-on arc ('h') or a tapping arc ('t').
    static int ArcColumns(const ScoreDocument& doc, int column, int gridRow, char kind);

private:
    static constexpr int Columns = ScoreDocument::ColumnsPerStaff;
    static constexpr int Strings = ScoreDocument::RowsPerTrack;
    static constexpr int Cells = Columns * Strings; // cell (c, n) is c * Strings + n
    // An arc's scan may look 9 columns past the staff, and stops at the grid's end.
    static constexpr int Reach = Columns + 9;
    // Everything a staff is drawn from. Cells are held as the grids store them, so that equal
    // bytes are equal texts; a long cell's bytes name only its place in the grid's side table,
    // but a text that long draws no glyph, and is not empty.
    struct StaffCells {
        int width = 0, spacing = 0;
        std::uint32_t backColor = 0;
        std::uint64_t sheet = 0;
        bool percussion = false;
        int columns = 0; // of the grid, from the staff's first, up to Reach
        TextCell notes[Cells], techniques[Cells];
        std::uint16_t emptyPast[Strings] = {}; // bit k: note column Columns + k is empty
        std::string bars[Columns];
        bool SameLook(const StaffCells& other) const;
        bool operator==(const StaffCells& other) const;
    };
    // What drawing a staff left where: each cell's glyphs and each column's bar mark.
    struct Reaches {
        QRect cells[Cells];
        QRect bars[Columns];
    };
    // The cells and bar marks whose drawing differs between two staves of one look.
    struct Differing {
        std::bitset<Cells> cells;
        std::bitset<Columns> bars;
    };
    // What a screen row of the view shows: the staff's cells as drawn, and where its glyphs
    // went (in the staff's own rows, from its top).
    struct Shown {
        StaffCells cells;
        Reaches reaches;
    };
    // What the view's image holds as the last redraw left it: the staves of `shown_` from staff
    // `first` on, and the background from row `fillTop` down. Anything drawn onto the view
    // since then is asked of the view.
    struct Composed {
        int width = 0, height = 0;
        std::uint32_t backColor = 0;
        int first = -1; // nothing composed
        int fillTop = 0;
    };
    void Publish(const ViewSurfaces& surfaces) const;
    void DrawStaves(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet, int first,
                    int last);
    void ReadStaff(const ScoreDocument& doc, const PictureBox& view, const PictureBox& sheet,
                   int staff, bool percussion, StaffCells& cells) const;
    static Differing Compare(const StaffCells& a, const StaffCells& b);
    static QRect ReachOf(const Differing& differing, const Reaches& reaches);
    // Where a cell's glyphs or a column's bar mark of `staff` go, from the staff's top.
    QRect CellReach(const ScoreDocument& doc, const PictureBox& sheet, int staff, bool percussion,
                    int cell) const;
    QRect BarReach(const ScoreDocument& doc, const PictureBox& sheet, int staff, int column) const;
    // Where each glyph of `staff` goes, from the staff's top.
    void Measure(const ScoreDocument& doc, const PictureBox& sheet, int staff, bool percussion,
                 Reaches& reaches) const;
    // Given a `part` and the staff's `reaches` (both from the staff's top), draws only the glyphs
    // whose reach meets the part.
    void DrawStaff(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet, int staff,
                   int top, const Reaches* reaches, const QRect& part = QRect()) const;
    // Draws the part `area` of the view again: the background and the staves of `shown_`.
    void Redraw(const ScoreDocument& doc, PictureBox& view, const PictureBox& sheet,
                const QRect& area) const;
    // Draw on `view`, or only find where the glyphs go when it is null; each glyph's rectangle
    // is added to `reach` when given.
    void DrawCell(const ScoreDocument& doc, PictureBox* view, QRect* reach, const PictureBox& sheet,
                  int staff, int top, int c, int n, bool percussion) const;
    void DrawBarMark(const ScoreDocument& doc, PictureBox* view, QRect* reach,
                     const PictureBox& sheet, int staff, int top, int c) const;
    std::vector<std::unique_ptr<Shown>> shown_; // by screen row
    StaffCells read_;                           // the staff being looked up
    std::vector<QRect> stale_;                  // the parts of the view that redraw draws again
    RectSet redrawn_;
    Composed composed_;
};
