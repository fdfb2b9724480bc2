#include "document/score_model.h"
#include "platform/picture_box.h"
#include "platform/vb_scroll.h"
#include "view/notation.h"
#include "view/overlays.h"
#include "view/sprite_sheet.h"
#include "view/tablature_view.h"

#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Sprite::Cell;

namespace {
constexpr QRgb Cream = 0xFFFFFEF2u; // &HF2FEFF
constexpr QRgb White = 0xFFFFFFFFu;

// The main window's controls as the redraw sees them, with the scroll bar's change handler
// reduced to what the redraw relies on: TopStaff follows the value, and the view is redrawn.
struct Window {
    PictureBox picDocument, picStandardNotation, picSource;
    QScrollBar scrollWidget{Qt::Vertical};
    VbScrollBar VScroll1{&scrollWidget};
    ShapeControl* nCursor = new ShapeControl(&picDocument);
    ScoreDocument doc;
    TablatureView view;
    QString caption;
    std::vector<std::string> calls;

    explicit Window(int width = 1004, int height = 500) {
        picDocument.resize(width, height);
        picDocument.SetBackColor(0xF2FEFF);
        picStandardNotation.resize(745, 168);
        picStandardNotation.SetBackColor(0xFFFFFF);
        LoadSpriteSheet(picSource);
        nCursor->setGeometry(48, 25, 13, 10);
        VScroll1.SetMin(1);
        VScroll1.SetMax(1);
        VScroll1.SetValue(1);
        VScroll1.Change = [this] {
            calls.push_back("Change");
            doc.TopStaff = VScroll1.Value() - 1;
            Redraw();
        };
        doc.ResetToNewDocument();
    }

    ViewSurfaces Surfaces() {
        ViewSurfaces s;
        s.picDocument = &picDocument;
        s.picStandardNotation = &picStandardNotation;
        s.picSource = &picSource;
        s.VScroll1 = &VScroll1;
        s.SetCursorLeft = [this](int left) { nCursor->move(left, nCursor->y()); };
        s.SetCaption = [this](const QString& text) { caption = text; };
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        s.DrawFretBoard = record("DrawFretBoard");
        s.DrawStandardNotation = record("DrawStandardNotation");
        s.MoveCursorNowhere = record("MoveCursor");
        s.UpdateTechniqueButtons = record("UpdateTechniqueButtons");
        s.SetDebugLabel = record("SetDebugLabel");
        return s;
    }
    void Redraw() { view.refreshdrawing(doc, Surfaces()); }
    // Read through the const image: the other one counts as drawn on all over.
    QImage Rendered() {
        Redraw();
        return std::as_const(picDocument).Image().copy();
    }
    void SetStaves(int staves) {
        doc.TotalStaves = staves;
        doc.ResizeScoreArrays(staves * 32, doc.TotalTracks * 6);
    }
    void MakePercussion() { doc.TrackIsInstrument.Set(0, false); }
};

QRgb Px(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

const QImage& Sheet() {
    static const QImage sheet = Sprite::PaintSpriteSheet();
    return sheet;
}

// `base` with the sheet cell ANDed onto it at (x, y): what an ink copy must leave.
QImage AndCell(QImage base, Cell c, int x, int y) {
    for (int row = 0; row < c.h; ++row)
        for (int col = 0; col < c.w; ++col) {
            if (!base.rect().contains(x + col, y + row))
                continue;
            base.setPixel(x + col, y + row,
                          Px(base, x + col, y + row) & Px(Sheet(), c.x + col, c.y + row));
        }
    return base;
}

// The part of the cell at (x, y) that lies inside the image equals the cell.
bool RectEqualsCell(const QImage& image, int x, int y, Cell c) {
    for (int row = 0; row < c.h; ++row)
        for (int col = 0; col < c.w; ++col)
            if (image.rect().contains(x + col, y + row) &&
                Px(image, x + col, y + row) != Px(Sheet(), c.x + col, c.y + row))
                return false;
    return true;
}

// The smallest rectangle holding every pixel in which the two images differ.
QRect Changed(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

TEST(TablatureView, LayoutValuesFromTheViewSize) {
    struct Case {
        int width, height, spacing, staves;
    };
    for (const Case c : {Case{1004, 500, 30, 5}, Case{1036, 500, 30, 5}, Case{1000, 199, 29, 1},
                         Case{700, 90, 20, 1}, Case{700, 0, 20, 1}}) {
        Window w(c.width, c.height);
        w.Redraw();
        EXPECT_EQ(w.view.HorizontalSpacing, c.spacing) << c.width;
        EXPECT_EQ(w.view.VisibleStaffs, c.staves) << c.height;
    }
}

TEST(TablatureView, StaffFrameAndEndLine) {
    for (int width : {1004, 1000}) {
        Window w(width, 500);
        const QImage image = w.Rendered();
        EXPECT_EQ(Px(image, 500, 40), Sprite::TabLine); // the line of string 1
        EXPECT_EQ(Px(image, 500, 35), White);           // the band between the lines
        EXPECT_EQ(Px(image, 500, 25), Cream);
        EXPECT_EQ(Px(image, 12, 55), Sprite::Black); // the head's bar
        EXPECT_EQ(Px(image, width - 14, 55), Sprite::Black);
        EXPECT_EQ(Px(image, width - 13, 55), Sprite::Black);
        EXPECT_EQ(Px(image, width - 12, 55), Cream);
        EXPECT_EQ(Px(image, width - 15, 80), Sprite::TabLine); // the lines reach the end line
        EXPECT_EQ(Px(image, width - 12, 80), Cream);
        EXPECT_EQ(Px(image, 500, 130), Cream); // one staff only
    }
}

TEST(TablatureView, NoteGlyphsAndDrumNumbers) {
    struct Case {
        const char* text;
        int column, string;
        bool percussion;
        std::optional<Cell> cell; // none: the cell stays as the bare staff
    };
    const Case cases[] = {
        {"5", 3, 2, false, Sprite::FretDigit(5)},
        {"0", 0, 0, false, Sprite::FretDigit(0)},
        {"17", 31, 5, false, Sprite::FretDigit(17)},
        {"29", 10, 1, false, Sprite::FretDigit(29)},
        {"x", 0, 0, false, Sprite::DeadNote},
        {">", 1, 5, false, Sprite::JumpArrow},
        {" 5", 3, 2, false, std::nullopt},
        {"05", 3, 2, false, std::nullopt},
        {"30", 3, 2, false, std::nullopt},
        {"36", 3, 2, false, std::nullopt}, // a drum key on a six-string track
        {"36", 4, 0, true, Sprite::FretDigit(2)},
        {"63", 4, 0, true, Sprite::FretDigit(29)},
        {"64", 4, 0, true, Sprite::Number(30)},
        {"80", 4, 0, true, Sprite::Number(46)},
        {"81", 4, 0, true, Sprite::JumpArrow},
        {"82", 4, 0, true, std::nullopt},
        {"7", 4, 0, true, Sprite::FretDigit(7)},
        {"x", 4, 0, true, Sprite::DeadNote},
    };
    for (const Case& c : cases) {
        Window w;
        if (c.percussion)
            w.MakePercussion();
        const QImage bare = w.Rendered();
        w.doc.NoteGrid.Set(c.column, c.string, c.text);
        const QImage image = w.Rendered();
        const int x = 30 * c.column + 24, y = 10 * c.string + 26;
        if (c.cell) {
            EXPECT_TRUE(RectEqualsCell(image, x, y, *c.cell)) << c.text;
            EXPECT_EQ(Changed(bare, image) | QRect(x, y, 9, 7), QRect(x, y, 9, 7)) << c.text;
        } else {
            EXPECT_EQ(image, bare) << c.text;
        }
    }
}

TEST(TablatureView, BarMarksAreInkOverTheStaff) {
    struct Ink {
        Cell cell;
        int dx, dy; // from (HS * c, 0)
    };
    struct Case {
        const char* mark;
        std::vector<Ink> inks;
    };
    const Case cases[] = {
        {".", {{Sprite::BarLine, 16, 25}}},
        {"r", {{Sprite::OpenRepeat, 8, 25}}},
        {"r3",
         {{Sprite::ClosedRepeat, 12, 25},
          {Sprite::TimesSign, 6, 17},
          {Sprite::RepeatCount(4), 14, 17}}},
        {"r8",
         {{Sprite::ClosedRepeat, 12, 25},
          {Sprite::TimesSign, 6, 17},
          {Sprite::RepeatCount(9), 14, 17}}},
        {"r9",
         {{Sprite::ClosedRepeat, 12, 25},
          {Sprite::TimesSign, 6, 17},
          {Sprite::RepeatCount(10), 14, 17}}},
        {"r15",
         {{Sprite::ClosedRepeat, 12, 25},
          {Sprite::TimesSign, 6, 17},
          {Sprite::RepeatCount(16), 14, 17}}},
        {"r0", {}},
        {"r16", {}},
        {"r03", {}},
        {"R", {}},
    };
    constexpr int column = 5;
    for (const Case& c : cases) {
        Window w;
        // Notes under the mark: ink over them must equal ink over the picture without the mark.
        for (int n = 0; n < 6; ++n)
            w.doc.NoteGrid.Set(column, n, std::to_string(n + 3));
        QImage expected = w.Rendered();
        for (const Ink& ink : c.inks)
            expected = AndCell(expected, ink.cell, 30 * column + ink.dx, ink.dy);
        w.doc.BarMarks.Set(column, c.mark);
        EXPECT_EQ(w.Rendered(), expected) << c.mark;
    }
    // The mark shows on the staff of its column in any screen row.
    Window w(1004, 250);
    w.SetStaves(3);
    w.Redraw();
    w.VScroll1.SetValue(2); // TopStaff 1: staff 2 in screen row 1
    const QImage bare = w.Rendered();
    w.doc.BarMarks.Set(64 + 2, ".");
    EXPECT_EQ(w.Rendered(), AndCell(bare, Sprite::BarLine, 60 + 16, 100 + 25));
}

TEST(TablatureView, InkTechniquesAtTheirPlaces) {
    struct Case {
        std::string code;
        std::vector<std::tuple<Cell, int, int>> inks; // cell and offset from (HS*c, 10n)
    };
    const Case cases[] = {
        {".", {{Sprite::StaccatoDot, 37, 29}}},
        {"g", {{Sprite::GhostOpen, 21, 25}, {Sprite::GhostClose, 33, 25}}},
        {"m", {{Sprite::Technique(Sprite::Harmonic), 32, 23}}},
        {"l", {{Sprite::Technique(Sprite::Slap), 32, 23}}},
        {"o", {{Sprite::Technique(Sprite::Pop), 32, 23}}},
        {"\xB2", {{Sprite::Squared, 32, 23}}},
        {"p0.5", {{Sprite::Release[0], 35, 27}}},
        {"p1.0", {{Sprite::Release[1], 35, 27}}},
        {"p1.5", {{Sprite::Release[2], 35, 27}}},
        {"p3.0", {{Sprite::Release[5], 35, 27}}},
        {"b0.5", {{Sprite::Bend[0], 35, 13}}},
        {"b1.0", {{Sprite::Bend[1], 35, 1}}},
        {"b1.5", {{Sprite::Bend[2], 35, -3}}},
        {"b2.5", {{Sprite::Bend[4], 35, -3}}},
        {"b3.0", {{Sprite::Bend[5], 35, -3}}},
        {"p3.5", {}},
        {"b1", {}},
        {"hh", {}},
        {"H", {}},
    };
    // Column 2 on string 3 (y0 = 30) and string 0 (y0 = 0), with and without a note.
    for (const Case& c : cases)
        for (int string : {0, 3})
            for (const char* note : {"", "12"}) {
                Window w;
                w.doc.NoteGrid.Set(2, string, note);
                QImage expected = w.Rendered();
                for (const auto& [cell, dx, dy] : c.inks)
                    expected = AndCell(expected, cell, 60 + dx, 10 * string + dy);
                w.doc.TechniqueGrid.Set(2, string, c.code);
                EXPECT_EQ(w.Rendered(), expected) << c.code << " on string " << string;
            }
}

TEST(TablatureView, StretchedTechniquesTakeTheColumnWidth) {
    // Copied techniques replace their whole rectangle: above the staff (rows 23 to 29, cream)
    // every column of it changes, so the changed columns are exactly the glyph's.
    struct Case {
        const char* code;
        int column;
        int nextNote; // column of the next note on the string, or -1
        int width;
        int staves = 1;
    };
    const Case cases[] = {
        {"s", 2, -1, 17},
        {"v", 2, -1, 17},
        {"w", 2, -1, 17},
        {"d", 2, -1, 17},
        {"h", 2, 3, 17},
        {"h", 2, 5, 3 * 30 - 13},
        {"h", 2, 11, 9 * 30 - 13},
        {"h", 2, 12, 9 * 30 - 13},
        {"h", 2, -1, 9 * 30 - 13},
        {"h", 31, -1, 2 * 30 - 13}, // the document's last column: the scan passes the end
        {"h", 28, -1, 4 * 30 - 13},
        {"h", 28, -1, 9 * 30 - 13, 2}, // runs on past the staff's end line
    };
    for (const Case& c : cases) {
        Window w;
        w.SetStaves(c.staves);
        if (c.nextNote >= 0)
            w.doc.NoteGrid.Set(c.nextNote, 0, "7");
        const QImage bare = w.Rendered();
        w.doc.TechniqueGrid.Set(c.column, 0, c.code);
        const QRect glyph = QRect(30 * c.column + 37, 23, c.width, 12) & bare.rect();
        const QRect changed = Changed(bare, w.Rendered());
        EXPECT_TRUE(glyph.contains(changed)) << c.code << " at " << c.column;
        EXPECT_EQ(changed.left(), glyph.left()) << c.code << " at " << c.column;
        EXPECT_EQ(changed.right(), glyph.right())
            << c.code << " at " << c.column << " to " << c.nextNote;
    }
}

TEST(TablatureView, StretchedInkTechniques) {
    struct Case {
        const char* code;
        int column, nextNote, dx, width;
        Cell cell;
    };
    const Case cases[] = {
        {"f", 2, -1, 35, 17, Sprite::Technique(Sprite::FadeIn)},
        {"r", 2, -1, 32, 17, Sprite::Technique(Sprite::RingArrow)},
        {"t", 2, 5, 35, 3 * 30 - 13, Sprite::Technique(Sprite::Tapping)},
        {"t", 2, -1, 35, 9 * 30 - 13, Sprite::Technique(Sprite::Tapping)},
        {"t", 31, -1, 35, 30 - 13, Sprite::Technique(Sprite::Tapping)},
    };
    for (const Case& c : cases) {
        Window w;
        if (c.nextNote >= 0)
            w.doc.NoteGrid.Set(c.nextNote, 0, "7");
        w.Redraw();
        PictureBox expected;
        expected.SetPicture(w.picDocument.Image().copy(), true);
        expected.StretchBlt(30 * c.column + c.dx, 23, c.width, 12, w.picSource, c.cell.x, c.cell.y,
                            c.cell.w, c.cell.h, SRCAND);
        w.doc.TechniqueGrid.Set(c.column, 0, c.code);
        EXPECT_EQ(w.Rendered(), expected.Image()) << c.code << " at " << c.column;
    }
}

TEST(TablatureView, ArcScanAcrossStavesAndAtTheEnd) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalStaves = 2;
    doc.ResizeScoreArrays(64, 6);
    doc.NoteGrid.Set(33, 1, "3");
    EXPECT_EQ(TablatureView::ArcColumns(doc, 30, 1, 'h'), 3); // into the next staff
    EXPECT_EQ(TablatureView::ArcColumns(doc, 30, 1, 't'), 3);
    EXPECT_EQ(TablatureView::ArcColumns(doc, 30, 0, 'h'), 9);
    EXPECT_EQ(TablatureView::ArcColumns(doc, 60, 0, 'h'), 4); // stops at the spare column
    EXPECT_EQ(TablatureView::ArcColumns(doc, 60, 0, 't'), 4);
    EXPECT_EQ(TablatureView::ArcColumns(doc, 63, 0, 'h'), 2);
    EXPECT_EQ(TablatureView::ArcColumns(doc, 63, 0, 't'), 1);
}

TEST(TablatureView, NarrowViewDrawsNoStretchedTechnique) {
    // Column widths of 13 or less leave no room for an arc: nothing is drawn, nothing mirrored.
    for (int width : {476, 400}) {
        Window w(width, 300);
        const QImage bare = w.Rendered();
        w.doc.TechniqueGrid.Set(3, 0, "s");
        w.doc.TechniqueGrid.Set(4, 1, "f");
        EXPECT_EQ(w.Rendered(), bare) << width;
    }
}

TEST(TablatureView, StavesOfTheCurrentTrackFromTopStaff) {
    Window w(1004, 250); // two staves fit
    w.doc.TotalTracks = 2;
    w.doc.TrackIsInstrument.RedimPreserve(3);
    w.SetStaves(4);
    w.doc.NoteGrid.Set(32 * 1 + 0, 6 + 0, "1"); // staff 2, track 2, string 0
    w.doc.NoteGrid.Set(32 * 2 + 0, 0, "2");     // staff 3, track 1
    w.doc.NoteGrid.Set(32 * 3 + 0, 0, "3");     // staff 4: not visible
    w.VScroll1.SetMax(3);
    w.VScroll1.SetValue(2); // TopStaff 1
    w.doc.CurrentTrack = 2;
    QImage image = w.Rendered();
    EXPECT_TRUE(RectEqualsCell(image, 24, 26, Sprite::FretDigit(1)));
    EXPECT_FALSE(RectEqualsCell(image, 24, 126, Sprite::FretDigit(2))); // track 1's note
    w.doc.CurrentTrack = 1;
    image = w.Rendered();
    EXPECT_TRUE(RectEqualsCell(image, 24, 126, Sprite::FretDigit(2)));
    EXPECT_EQ(Px(image, 500, 230), Cream); // nothing below the visible staves
}

TEST(TablatureView, ScrollRangeCursorAndCaption) {
    struct Case {
        int staves, height, max;
    };
    for (const Case c : {Case{7, 500, 3}, Case{5, 500, 1}, Case{1, 500, 1}, Case{3, 90, 3}}) {
        Window w(1004, c.height);
        w.SetStaves(c.staves);
        w.Redraw();
        EXPECT_EQ(w.VScroll1.Max(), c.max) << c.staves << " staves in " << c.height;
    }
    Window w;
    w.doc.CurrentNoteNumber = 7;
    w.nCursor->move(400, 65);
    w.Redraw();
    EXPECT_EQ(w.nCursor->pos(), QPoint(30 * 7 + 22, 65)); // its top is not touched
    EXPECT_EQ(w.caption, "Quillfret - Untitled by Anonymous");
    w.doc.flTitle = "Blues";
    w.doc.flAuthor = "";
    w.Redraw();
    EXPECT_EQ(w.caption, "Quillfret - Blues by ");
}

TEST(TablatureView, StepsRunInOrderAndALoweredRangeRedrawsNested) {
    Window w;
    std::optional<int> spacingSeen;
    bool staffDrawn = false;
    ViewSurfaces s = w.Surfaces();
    s.DrawStandardNotation = [&] {
        w.calls.push_back("DrawStandardNotation");
        spacingSeen = w.view.HorizontalSpacing;
        staffDrawn = w.picDocument.PixelRgb(500, 40) == Sprite::TabLine;
    };
    w.view.refreshdrawing(w.doc, s);
    EXPECT_EQ(w.calls,
              (std::vector<std::string>{"DrawFretBoard", "DrawStandardNotation", "MoveCursor",
                                        "UpdateTechniqueButtons", "SetDebugLabel"}));
    EXPECT_EQ(spacingSeen, 30);
    EXPECT_TRUE(staffDrawn);

    // Scrolled to the end of 7 staves, then cut to 2: the outer call draws no staff, lowering
    // the range pulls the bar back, and the nested redraw paints from the new top staff before
    // the outer call goes on.
    w.SetStaves(7);
    w.Redraw();
    w.VScroll1.SetValue(3);
    ASSERT_EQ(w.doc.TopStaff, 2);
    w.SetStaves(2);
    w.calls.clear();
    w.Redraw();
    EXPECT_EQ(w.doc.TopStaff, 0);
    EXPECT_EQ(w.VScroll1.Value(), 1);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"DrawFretBoard", "Change", "DrawFretBoard",
                                                 "DrawStandardNotation", "MoveCursor",
                                                 "UpdateTechniqueButtons", "SetDebugLabel",
                                                 "DrawStandardNotation", "MoveCursor",
                                                 "UpdateTechniqueButtons", "SetDebugLabel"}));
    EXPECT_EQ(w.picDocument.PixelRgb(500, 40), Sprite::TabLine);
    EXPECT_EQ(w.picDocument.PixelRgb(500, 140), Sprite::TabLine);
}

TEST(TablatureView, DocumentsOutOfShapeDrawWithoutCrashing) {
    {
        Window w; // TopStaff past the end, no scroll bar to pull it back
        w.doc.TopStaff = 5;
        ViewSurfaces s = w.Surfaces();
        s.VScroll1 = nullptr;
        w.view.refreshdrawing(w.doc, s);
        EXPECT_EQ(w.picDocument.PixelRgb(500, 40), Cream);
    }
    {
        Window w; // a track list still empty while a document is built
        w.doc.TrackIsInstrument.Redim(0);
        w.doc.NoteGrid.Set(0, 0, "36");
        w.doc.NoteGrid.Set(1, 0, "4");
        const QImage image = w.Rendered();
        EXPECT_FALSE(RectEqualsCell(image, 24, 26, Sprite::FretDigit(2)));
        EXPECT_TRUE(RectEqualsCell(image, 54, 26, Sprite::FretDigit(4)));
    }
    {
        Window w; // a current track beyond the grids and cells with long texts
        w.doc.TechniqueGrid.Set(0, 0, "b1.5 and more");
        w.doc.BarMarks.Set(0, "r1234567890");
        w.doc.NoteGrid.Set(0, 0, "12345678901");
        const QImage image = w.Rendered();
        w.doc.CurrentTrack = 9;
        EXPECT_EQ(w.Rendered(), image);
        w.doc.CurrentTrack = 1;
        w.doc.BarMarks.Set(0, "");
        w.doc.NoteGrid.Set(0, 0, "");
        w.doc.TechniqueGrid.Set(0, 0, "");
        EXPECT_EQ(w.Rendered(), image);
    }
    {
        Window w; // nothing to draw on yet
        w.view.refreshdrawing(w.doc, ViewSurfaces{});
        EXPECT_EQ(w.view.VisibleStaffs, 1);
    }
}

TEST(TablatureView, NotationBackgroundFollowsTheViewWidth) {
    for (int width : {1004, 700}) {
        Window w(width, 500);
        w.picStandardNotation.resize(width + 27, 168); // as the window lays it out
        w.Redraw();
        const QImage strip = w.picStandardNotation.Image();
        EXPECT_TRUE(RectEqualsCell(strip, 9, 30, Sprite::NotationBlock));
        const int end = 39 + width - 50; // first column past the stretched staff
        for (int x : {39, 400, end - 1}) {
            EXPECT_EQ(Px(strip, x, 30 + 48), Sprite::Black) << x;
            EXPECT_EQ(Px(strip, x, 30 + 42), Sprite::NotationLine) << x;
            EXPECT_EQ(Px(strip, x, 30 + 0), Sprite::NotationGuide) << x;
            EXPECT_EQ(Px(strip, x, 30 + 45), White) << x;
        }
        EXPECT_EQ(Px(strip, end, 30 + 48), White);
        EXPECT_EQ(Px(strip, 5, 78), White);
    }
}

TEST(TablatureView, OverlaysStandAboveTheImage) {
    Window w;
    w.nCursor->SetBorderColor(0xBD571A);
    auto* guide = new LineControl(&w.picDocument);
    guide->SetBorderColor(0xBD571A);
    guide->SetEnds(28, 0, 28, 25);
    w.doc.CurrentNoteNumber = 0;
    w.nCursor->move(22, 25);
    w.picDocument.show();
    w.Redraw();
    const QImage image = w.picDocument.Image();
    const QImage screen = w.picDocument.grab().toImage();
    const QRgb cursor = qRgb(0x1A, 0x57, 0xBD);
    EXPECT_EQ(Px(screen, 22, 30), cursor);            // the cursor's left edge on the screen
    EXPECT_EQ(Px(screen, 28, 10), cursor);            // the guide line
    EXPECT_EQ(Px(screen, 25, 30), Px(image, 25, 30)); // inside the cursor: the view shows
    EXPECT_EQ(Px(image, 22, 30), Sprite::TabLine);    // the image holds only the drawing
    EXPECT_EQ(Px(image, 28, 10), Cream);
    w.picDocument.Cls();
    EXPECT_EQ(Px(w.picDocument.grab().toImage(), 22, 30), cursor);
}

namespace {
// The visible staves drawn each straight onto one cleared picture, in order.
QImage EveryStaffAfresh(Window& w) {
    PictureBox fresh;
    fresh.resize(w.picDocument.size());
    fresh.SetBackColor(w.picDocument.BackColor());
    const int last = std::min(w.doc.TopStaff + w.view.VisibleStaffs, w.doc.TotalStaves);
    for (int staff = w.doc.TopStaff; staff < last; ++staff)
        w.view.DrawStaff(w.doc, fresh, w.picSource, staff,
                         TablatureView::StaffBand * (staff - w.doc.TopStaff));
    return fresh.Image().copy();
}
} // namespace

// Staves kept from earlier redraws and drawn again in part must give what drawing every staff
// afresh gives: after scrolls, edits inside and just past a staff, another track, drums, a new
// size.
TEST(TablatureView, KeptStavesDrawWhatDrawingEveryStaffAfreshDraws) {
    Window w(1004, 520);
    w.doc.TotalTracks = 2;
    w.doc.TrackIsInstrument.RedimPreserve(3);
    w.doc.TrackIsInstrument.Set(1, true);
    w.SetStaves(9);
    w.VScroll1.SetMax(20);
    for (int c = 0; c < w.doc.FileDataXSize; ++c) {
        for (int n = 0; n < 6; ++n)
            if ((c + n) % 3 != 0)
                w.doc.NoteGrid.Set(c, n, std::to_string((c * 7 + n) % 30));
        // Bends over the first string reach into the staff above, releases under the last
        // string into the staff below; arcs near a staff's end look into the next staff.
        w.doc.TechniqueGrid.Set(c, 0, c % 2 ? "b3.0" : "b1.5");
        w.doc.TechniqueGrid.Set(c, 5, c % 2 ? "p3.0" : "p1.0");
        w.doc.TechniqueGrid.Set(c, 2, c % 32 >= 28 ? "h" : "t");
        if (c % 8 == 0)
            w.doc.BarMarks.Set(c, c % 16 == 0 ? "r4" : ".");
    }
    w.doc.NoteGrid.Set(32 * 3, 8, "17"); // track 2
    const auto cell = [&](int c, int n, const char* text) {
        w.doc.NoteGrid.Set(c, ScoreDocument::RowOf(w.doc.CurrentTrack, n), text);
    };
    const auto code = [&](int c, int n, const char* text) {
        w.doc.TechniqueGrid.Set(c, ScoreDocument::RowOf(w.doc.CurrentTrack, n), text);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"first drawing", [] {}},
        {"down a staff", [&] { w.doc.TopStaff = 1; }},
        {"down two", [&] { w.doc.TopStaff = 3; }},
        {"up a staff", [&] { w.doc.TopStaff = 2; }},
        // What other drawing leaves on the staves (a typed glyph, the rhythm marks) goes, also
        // where a scroll has moved it.
        {"drawn over, across two staves", [&] { w.picDocument.FillRect(100, 180, 400, 40, 0); }},
        {"drawn over, then up a staff",
         [&] {
             w.picDocument.FillRect(30, 250, 200, 30, 0);
             w.doc.TopStaff = 1;
         }},
        {"drawn over, then down a staff",
         [&] {
             w.picDocument.FillRect(600, 20, 100, 300, 0);
             w.doc.TopStaff = 2;
         }},
        {"a note typed", [&] { cell(32 * 4 + 5, 3, "9"); }},
        {"a note cleared", [&] { cell(32 * 4 + 6, 1, ""); }},
        {"the next staff's first note ends an arc", [&] { cell(32 * 3, 2, ""); }},
        {"a bar mark", [&] { w.doc.BarMarks.Set(32 * 5 + 3, "r"); }},
        {"a long cell", [&] { cell(32 * 2 + 1, 4, "a long text"); }},
        // Typed cells redraw only where they change what is drawn; each of these reaches past
        // its own cell.
        {"a note typed where arcs end", [&] { cell(32 * 4 + 2, 2, "5"); }},
        {"and typed over", [&] { cell(32 * 4 + 2, 2, "14"); }},
        {"a note cleared at a staff's last column", [&] { cell(32 * 4 + 31, 2, ""); }},
        {"an arc at a staff's last column", [&] { code(32 * 4 + 31, 2, "h"); }},
        {"a bend into the staff above made small", [&] { code(32 * 4 + 7, 0, "b0.5"); }},
        {"a bend into the staff above taken off", [&] { code(32 * 4 + 9, 0, ""); }},
        {"a release into the staff below", [&] { code(32 * 3 + 9, 5, "p0.5"); }},
        {"a technique on an empty cell", [&] { code(32 * 4 + 12, 4, "v"); }},
        {"a bar mark taken off", [&] { w.doc.BarMarks.Set(32 * 4 + 8, ""); }},
        {"every note one column later, as an insert on all tracks does",
         [&] {
             const int X = w.doc.FileDataXSize;
             w.doc.NoteGrid.MoveColumns(32 * 2 + 3, X - (32 * 2 + 4), 32 * 2 + 4);
             w.doc.TechniqueGrid.MoveColumns(32 * 2 + 3, X - (32 * 2 + 4), 32 * 2 + 4);
         }},
        {"two staves emptied alike",
         [&] {
             // and the next staff's first columns, which the second one's arcs look at
             w.doc.NoteGrid.ClearColumns(32 * 5, 96, 0, 6);
             w.doc.TechniqueGrid.ClearColumns(32 * 5, 96, 0, 6);
             for (int c = 32 * 5; c < 32 * 8; ++c)
                 w.doc.BarMarks.Set(c, "");
         }},
        {"a note typed on the first of them", [&] { cell(32 * 5 + 4, 3, "7"); }},
        {"track 2", [&] { w.doc.CurrentTrack = 2; }},
        {"drums", [&] { w.doc.TrackIsInstrument.Set(1, false); }},
        {"a drum typed", [&] { cell(32 * 3 + 4, 1, "40"); }},
        {"a drum typed over", [&] { cell(32 * 3 + 4, 1, "81"); }},
        {"track 1", [&] { w.doc.CurrentTrack = 1; }},
        {"narrower", [&] { w.picDocument.resize(700, 520); }},
        {"shorter", [&] { w.picDocument.resize(700, 230); }},
        {"taller", [&] { w.picDocument.resize(1004, 640); }},
        {"the last staves", [&] { w.doc.TopStaff = 6; }},
        {"a staff fewer below them", [&] { w.doc.TotalStaves = 8; }},
        {"another background", [&] { w.picDocument.SetBackColor(0xE0E0E0); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        const QImage drawn = w.Rendered();
        const QImage afresh = EveryStaffAfresh(w);
        ASSERT_EQ(drawn.size(), afresh.size());
        EXPECT_EQ(Changed(drawn, afresh), QRect());
    }
}

// A strip left as it was, when the notation would draw it the same, holds what drawing it afresh
// gives; any change to what it shows draws it again. A hidden strip is not drawn, and shown again
// it holds what drawing it afresh gives; the rhythm under the staff is drawn all the while. A
// rhythm the staves were not told of gives the view they give when told.
TEST(TablatureView, KeptNotationStripIsTheStripDrawnAfresh) {
    Window kept, afresh;
    StripDrawn memo;
    RhythmDrawn rhythm;
    PictureBox form;
    int hsKept = 0, hsAfresh = 0;
    bool shown = true; // the kept strip's; the other is always shown
    const auto surfaces = [&](Window& w, int& hs, StripDrawn* strip) {
        ViewSurfaces s = w.Surfaces();
        s.HorizontalSpacing = &hs;
        const bool visible = !strip || shown;
        const auto notation = [&w, &hs, &form, &rhythm, strip, visible] {
            NotationSurfaces n{&form,          &w.picStandardNotation, visible,
                               &w.picDocument, &w.picSource,           hs};
            n.strip = strip;
            n.rhythm = strip ? &rhythm : nullptr;
            n.redrawn = strip ? &w.view.RedrawnArea() : nullptr;
            return n;
        };
        if (strip)
            HandBackChangedRhythm(w.doc, notation());
        s.DrawStandardNotation = [&w, notation] { DrawStandardNotation(w.doc, notation()); };
        if (strip)
            s.StripKept = [&w, notation] { return StripKept(w.doc, notation()); };
        return s;
    };
    for (Window* w : {&kept, &afresh}) {
        w->SetStaves(4);
        w->VScroll1.SetMax(20);
        w->doc.CurrentStaff = 2;
        for (int c = 32; c < 64; c += 3)
            w->doc.NoteGrid.Set(c, c % 6, std::to_string(c % 13));
        w->doc.TechniqueGrid.Set(40, 1, "h");
    }
    const auto both = [&](const std::function<void(Window&)>& change) {
        change(kept);
        change(afresh);
    };
    struct Step {
        std::string name;
        std::function<void(Window&)> change;
        bool drawnAgain;
        bool shown = true;
    };
    const std::vector<Step> steps = {
        {"first drawing", [](Window&) {}, true},
        {"unchanged", [](Window&) {}, false},
        {"scrolled", [](Window& w) { w.doc.TopStaff = 1; }, false},
        {"a note typed", [](Window& w) { w.doc.NoteGrid.Set(45, 2, "7"); }, true},
        {"a note after the staff", [](Window& w) { w.doc.NoteGrid.Set(64, 4, "1"); }, true},
        {"a tuning", [](Window& w) { w.doc.TrackTuning.Set(2, 15); }, true},
        {"a technique", [](Window& w) { w.doc.TechniqueGrid.Set(50, 0, "v"); }, true},
        {"another staff", [](Window& w) { w.doc.CurrentStaff = 3; }, true},
        {"narrower", [](Window& w) { w.picDocument.resize(800, 500); }, true},
        {"drums", [](Window& w) { w.doc.TrackIsInstrument.Set(0, false); }, true},
        {"drums, unchanged", [](Window&) {}, false},
        {"six strings", [](Window& w) { w.doc.TrackIsInstrument.Set(0, true); }, true},
        {"hidden", [](Window&) {}, false, false},
        {"hidden, a note typed", [](Window& w) { w.doc.NoteGrid.Set(70, 3, "12"); }, false, false},
        {"hidden, a technique", [](Window& w) { w.doc.TechniqueGrid.Set(70, 3, "s"); }, false,
         false},
        {"shown again", [](Window&) {}, true},
        {"hidden, typed and put back",
         [](Window& w) {
             w.doc.NoteGrid.Set(71, 0, "5");
             w.doc.NoteGrid.Set(71, 0, "");
         },
         false, false},
        {"shown again, unchanged", [](Window&) {}, false},
        {"hidden, another staff", [](Window& w) { w.doc.CurrentStaff = 2; }, false, false},
        {"shown again on it", [](Window&) {}, true},
        // The rhythm, on staff 2 shown first: 2 and 3 hold notes every third column.
        {"a note typed over one", [](Window& w) { w.doc.NoteGrid.Set(35, 5, "11"); }, true},
        {"a note on the lowest string", [](Window& w) { w.doc.NoteGrid.Set(36, 5, "2"); }, true},
        {"a gap filled", [](Window& w) { w.doc.NoteGrid.Set(37, 0, "4"); }, true},
        {"a bar mark", [](Window& w) { w.doc.BarMarks.Set(41, "."); }, false},
        {"a column emptied",
         [](Window& w) {
             for (int k = 0; k < 6; ++k)
                 w.doc.NoteGrid.Set(38, k, "");
         },
         true},
        {"scrolled with the cursor",
         [](Window& w) {
             w.doc.TopStaff = 2;
             w.doc.CurrentStaff = 3;
         },
         true},
        {"the notes of the next staff", [](Window& w) { w.doc.NoteGrid.Set(97, 1, "6"); }, true},
        {"scrolled back", [](Window& w) { w.doc.TopStaff = 1; }, false},
        {"the view drawn over", [](Window& w) { w.picDocument.FillRect(0, 180, 900, 40, 0); },
         false},
        {"a whole note",
         [](Window& w) {
             for (int c = 65; c < 96; ++c)
                 for (int k = 0; k < 6; ++k)
                     w.doc.NoteGrid.Set(c, k, "");
         },
         true},
        {"narrower again", [](Window& w) { w.picDocument.resize(700, 500); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        shown = step.shown;
        both(step.change);
        const std::uint64_t before = kept.picStandardNotation.Generation();
        kept.view.refreshdrawing(kept.doc, surfaces(kept, hsKept, &memo));
        afresh.view.refreshdrawing(afresh.doc, surfaces(afresh, hsAfresh, nullptr));
        EXPECT_EQ(kept.picStandardNotation.Generation() != before, step.drawnAgain);
        // Read through the const image, which leaves the pictures' generations alone.
        const auto image = [](const PictureBox& p) { return p.Image().copy(); };
        if (shown) {
            EXPECT_EQ(Changed(image(kept.picStandardNotation), image(afresh.picStandardNotation)),
                      QRect());
        }
        EXPECT_EQ(Changed(image(kept.picDocument), image(afresh.picDocument)), QRect());
    }
    // Drawn over after the staves, with nothing else changed: the rhythm is drawn again there.
    for (Window* w : {&kept, &afresh})
        w->picDocument.FillRect(0, 0, w->picDocument.width(), w->picDocument.height(), 0x00FF00);
    surfaces(kept, hsKept, &memo).DrawStandardNotation();
    surfaces(afresh, hsAfresh, nullptr).DrawStandardNotation();
    EXPECT_EQ(Changed(kept.picDocument.Image().copy(), afresh.picDocument.Image().copy()), QRect());
}
