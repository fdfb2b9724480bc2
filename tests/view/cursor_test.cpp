#include "document/score_model.h"
#include "platform/picture_box.h"
#include "platform/vb_scroll.h"
#include "view/cursor.h"
#include "view/overlays.h"
#include "view/tablature_view.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// The main window's cursor, view and scroll bar, with the real redraw, the scroll bar's change
// rule and the click placement wired as the window wires them.
struct CursorWindow {
    PictureBox picDocument, picStandardNotation, picSource;
    QScrollBar scrollWidget{Qt::Vertical};
    VbScrollBar VScroll1{&scrollWidget};
    LineControl* vLine1 = new LineControl(&picDocument);
    LineControl* NoteLine = new LineControl(&picStandardNotation);
    QRect nCursor{22, 25, 13, 10};
    int hs = 0, visible = 0;
    int fretboardDraws = 0;
    // Staves the nested redraws were asked to show.
    std::vector<int> redrawnStaves;
    ScoreDocument doc;

    explicit CursorWindow(int height = 500) {
        picDocument.resize(1004, height);
        picStandardNotation.resize(745, 168);
        LoadSpriteSheet(picSource);
        NoteLine->SetEnds(0, 0, 0, 200);
        doc.ResetToNewDocument();
        VScroll1.SetMin(1);
        VScroll1.SetMax(1);
        VScroll1.SetValue(1);
        VScroll1.Change = [this] {
            FollowScroll(doc, VScroll1.Value(), visible);
            Redraw();
        };
        Redraw();
    }

    void Redraw() {
        redrawnStaves.push_back(doc.CurrentStaff);
        ViewSurfaces s;
        s.picDocument = &picDocument;
        s.picStandardNotation = &picStandardNotation;
        s.picSource = &picSource;
        s.VScroll1 = &VScroll1;
        s.SetCursorLeft = [this](int left) { nCursor.moveLeft(left); };
        s.HorizontalSpacing = &hs;
        s.VisibleStaffs = &visible;
        s.MoveCursorNowhere = [this] { Move("nowhere"); };
        TablatureView view;
        view.refreshdrawing(doc, s);
    }

    CursorControls Controls() {
        CursorControls c;
        c.nCursor = &nCursor;
        c.HorizontalSpacing = &hs;
        c.VisibleStaffs = &visible;
        c.refreshdrawing = [this] { Redraw(); };
        c.ScrollValue = [this] { return VScroll1.Value(); };
        c.SetScrollValue = [this](int v) { VScroll1.SetValue(v); };
        c.PlaceAt = [this](int x, int y) {
            if (PlaceCursorAt(doc, nCursor, x, y, hs, visible))
                Redraw();
        };
        c.vLine1 = vLine1;
        c.NoteLine = NoteLine;
        c.DrawFretBoard = [this] { ++fretboardDraws; };
        return c;
    }

    void Move(std::string_view direction, int times = 1) {
        for (int i = 0; i < times; ++i)
            MoveCursor(doc, direction, Controls());
    }

    void AddStaves(int total) {
        while (doc.TotalStaves < total)
            ASSERT_TRUE(doc.AppendStaff());
        Redraw();
    }

    // Puts the cursor on (staff, column, string) of the view as it stands.
    void PutCursor(int staff, int column, int string) {
        doc.CurrentStaff = staff;
        doc.CurrentNoteNumber = column;
        doc.StringNumber = string;
        nCursor.moveTo(hs * column + 22, 100 * (staff - 1 - doc.TopStaff) + 10 * string + 25);
    }
};

TEST(CursorMovement, RightAcrossTheEndAppendsAStaffAndLeftComesBack) {
    CursorWindow w;
    w.Move("down", 3);
    ASSERT_EQ(w.hs, 30);
    w.Move("right", 32);
    EXPECT_EQ(w.doc.TotalStaves, 2);
    EXPECT_EQ(w.doc.CurrentStaff, 2);
    EXPECT_EQ(w.doc.CurrentNoteNumber, 0);
    EXPECT_EQ(w.doc.StringNumber, 3);
    EXPECT_EQ(w.nCursor.topLeft(), QPoint(22, 125 + 30));

    w.Move("left");
    EXPECT_EQ(w.doc.CurrentStaff, 1);
    EXPECT_EQ(w.doc.CurrentNoteNumber, 31);
    EXPECT_EQ(w.nCursor.topLeft(), QPoint(952, 25 + 30));
    EXPECT_EQ(w.doc.TotalStaves, 2);
    // The guide lines follow the cursor's left edge.
    EXPECT_EQ(w.vLine1->X1(), 958);
    EXPECT_EQ(w.vLine1->X2(), 958);
    EXPECT_EQ(w.vLine1->Y2(), 55);
    EXPECT_EQ(w.NoteLine->X1(), 966);
    EXPECT_EQ(w.NoteLine->Y2(), 200);
}

TEST(CursorMovement, RightOffTheLastVisibleStaffScrollsOneStaff) {
    CursorWindow w(200);
    w.AddStaves(4);
    ASSERT_EQ(w.visible, 2);
    w.PutCursor(2, 31, 2);
    w.Move("right");
    EXPECT_EQ(w.doc.TopStaff, 1);
    EXPECT_EQ(w.VScroll1.Value(), 2);
    EXPECT_EQ(w.doc.CurrentStaff, 3);
    EXPECT_EQ(w.doc.CurrentNoteNumber, 0);
    EXPECT_EQ(w.doc.StringNumber, 2);
    EXPECT_EQ(w.nCursor.topLeft(), QPoint(22, 100 + 20 + 25));
    EXPECT_EQ(w.doc.TotalStaves, 4);
}

TEST(CursorMovement, LeftOffTheTopVisibleStaffScrollsUpThroughStaffZeroSafely) {
    CursorWindow w(200);
    w.AddStaves(4);
    w.VScroll1.SetValue(2);
    ASSERT_EQ(w.doc.TopStaff, 1);
    w.PutCursor(2, 0, 4);
    w.redrawnStaves.clear();
    w.Move("left");
    EXPECT_EQ(w.doc.TopStaff, 0);
    EXPECT_EQ(w.VScroll1.Value(), 1);
    EXPECT_EQ(w.doc.CurrentStaff, 1);
    EXPECT_EQ(w.doc.CurrentNoteNumber, 31);
    EXPECT_EQ(w.nCursor.topLeft(), QPoint(952, 40 + 25));
    // The nested redraw of the scroll handler ran while the cursor's staff was 0.
    ASSERT_FALSE(w.redrawnStaves.empty());
    EXPECT_EQ(w.redrawnStaves.front(), 0);
}

TEST(CursorMovement, MovesOutOfRangeAndUnknownDirectionsOnlyPlaceTheGuides) {
    struct Case {
        const char* direction;
        int string;
    };
    for (const Case c : {Case{"left", 2}, Case{"up", 0}, Case{"down", 5}, Case{"Right", 2},
                         Case{"", 2}, Case{"nowhere", 2}}) {
        SCOPED_TRACE(c.direction);
        CursorWindow w;
        w.PutCursor(1, 0, c.string);
        const QRect before = w.nCursor;
        const int draws = w.fretboardDraws;
        w.Move(c.direction);
        EXPECT_EQ(w.nCursor, before);
        EXPECT_EQ(w.doc.CurrentStaff, 1);
        EXPECT_EQ(w.doc.CurrentNoteNumber, 0);
        EXPECT_EQ(w.doc.StringNumber, c.string);
        EXPECT_EQ(w.doc.TotalStaves, 1);
        EXPECT_EQ(w.vLine1->X1(), before.left() + 6);
        EXPECT_EQ(w.vLine1->Y2(), before.top());
        EXPECT_EQ(w.NoteLine->X1(), before.left() + 14);
        // Left on staff 1 also redraws, whose own placing of the guides draws it once more.
        EXPECT_GE(w.fretboardDraws, draws + 1);
    }
}

TEST(CursorMovement, UpAndDownStepOneStringWithinAColumn) {
    CursorWindow w;
    w.Move("down", 7);
    EXPECT_EQ(w.doc.StringNumber, 5);
    EXPECT_EQ(w.nCursor.top(), 75);
    w.Move("up", 2);
    EXPECT_EQ(w.doc.StringNumber, 3);
    EXPECT_EQ(w.nCursor.top(), 55);
    w.Move("right", 3);
    EXPECT_EQ(w.doc.CurrentNoteNumber, 3);
    EXPECT_EQ(w.nCursor.left(), 112);
}

TEST(CursorMovement, AtTheLargestSizeRightOnTheLastColumnStays) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    ASSERT_TRUE(doc.ResizeScoreArrays(ScoreDocument::MaxStaves * 32, doc.FileDataYSize));
    doc.TotalStaves = ScoreDocument::MaxStaves;
    doc.CurrentStaff = ScoreDocument::MaxStaves;
    doc.CurrentNoteNumber = 31;
    QRect cursor{952, 25, 13, 10};
    int hs = 30, visible = 5, redraws = 0;
    CursorControls c;
    c.nCursor = &cursor;
    c.HorizontalSpacing = &hs;
    c.VisibleStaffs = &visible;
    c.refreshdrawing = [&] { ++redraws; };
    MoveCursor(doc, "right", c);
    EXPECT_EQ(doc.TotalStaves, ScoreDocument::MaxStaves);
    EXPECT_EQ(doc.FileDataXSize, ScoreDocument::MaxStaves * 32);
    EXPECT_EQ(doc.CurrentStaff, ScoreDocument::MaxStaves);
    EXPECT_EQ(doc.CurrentNoteNumber, 31);
    EXPECT_EQ(cursor.topLeft(), QPoint(952, 25));
    EXPECT_EQ(redraws, 0);
}

} // namespace

TEST(FollowScroll, TheCursorKeepsItsRowOfTheView) {
    struct Case {
        int top, current, value, visible, wantTop, wantCurrent;
    };
    for (const Case c : {
             Case{0, 2, 2, 3, 1, 3}, // second row stays second
             Case{0, 4, 2, 3, 1, 2}, // one below the view: to the top row
             Case{1, 1, 1, 3, 0, 0}, // left off the top: MoveCursor adds the 1 afterwards
             Case{0, 1, 1, 3, 0, 1}, // no movement
         }) {
        ScoreDocument doc;
        doc.TopStaff = c.top;
        doc.CurrentStaff = c.current;
        FollowScroll(doc, c.value, c.visible);
        EXPECT_EQ(doc.TopStaff, c.wantTop) << c.top << c.current << c.value;
        EXPECT_EQ(doc.CurrentStaff, c.wantCurrent) << c.top << c.current << c.value;
    }
}
