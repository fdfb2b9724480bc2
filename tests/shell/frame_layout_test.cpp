#include "shell/frame_layout.h"

#include <gtest/gtest.h>

namespace {
FrameGeometry Laid(bool strip, bool fretboard, int width, int height, int visibleStaffs = 4) {
    FrameGeometry g;
    g.FretboardVisible = fretboard;
    PlaceViewForStrip(g, strip);
    LayoutFrame(g, width, height, visibleStaffs);
    return g;
}
} // namespace

TEST(FrameLayout, ViewScrollBarAndFretboardForAClientSize) {
    struct Case {
        bool strip, fretboard;
        Box view, scroll, fretboardBox;
        int stripWidth, debugLeft;
    };
    // A client area of 1000 x 700, the fretboard's height and top only counting when shown.
    const Case cases[] = {
        {false, false, {0, 38, 983, 645}, {983, 38, 17, 645}, {999, 24, 89, 465}, 1010, 260},
        {false, true, {0, 38, 894, 645}, {894, 38, 17, 645}, {910, 38, 89, 645}, 921, 171},
        {true, true, {0, 204, 894, 479}, {894, 204, 17, 479}, {910, 24, 89, 661}, 921, 171},
        {true, false, {0, 204, 983, 479}, {983, 204, 17, 479}, {999, 24, 89, 465}, 1010, 260},
    };
    for (const Case& c : cases) {
        const FrameGeometry g = Laid(c.strip, c.fretboard, 1000, 700);
        EXPECT_EQ(g.picDocument, c.view) << c.strip << c.fretboard;
        EXPECT_EQ(g.VScroll1, c.scroll) << c.strip << c.fretboard;
        EXPECT_EQ(g.picFretboard, c.fretboardBox) << c.strip << c.fretboard;
        EXPECT_EQ(g.picStandardNotation.Width, c.stripWidth);
        EXPECT_EQ(g.lbldebug.Left, c.debugLeft);
    }
}

TEST(FrameLayout, NarrowWindowKeepsTheLastWiderWidths) {
    FrameGeometry g = Laid(false, false, 1000, 700);
    LayoutFrame(g, 700, 600, 4);
    EXPECT_EQ(g.picDocument, (Box{0, 38, 983, 545}));
    EXPECT_EQ(g.lbldebug.Left, 260);
    EXPECT_EQ(g.VScroll1.Left, 983);
    // 784 is the first width that lays out again; 783 is not.
    LayoutFrame(g, 783, 600, 4);
    EXPECT_EQ(g.picDocument.Width, 983);
    LayoutFrame(g, 784, 600, 4);
    EXPECT_EQ(g.picDocument.Width, 767);
}

TEST(FrameLayout, HeightWaitsForTheFirstDrawnStaffAndTheChooserFollowsTheBottom) {
    FrameGeometry g = Laid(false, false, 1000, 700, 0);
    EXPECT_EQ(g.picDocument.Height, 153);
    EXPECT_EQ(g.VScroll1.Height, 153);
    g.TrackChooserVisible = true;
    LayoutFrame(g, 1000, 700, 1);
    EXPECT_EQ(g.picDocument.Height, 645);
    EXPECT_EQ(g.picTrackChooser.Top, 700 - 209 - 16);
}

TEST(FrameLayout, CursorBelowTheViewMovesUpByWholeStaves) {
    struct Case {
        int top, staff, string, viewHeight, visible, wantTop, wantStaff;
    };
    const Case cases[] = {
        {325, 4, 0, 245, 2, 125, 2}, // 325 + 15 + 60 > 245: two staves up, to 125 <= 200
        {225, 3, 5, 245, 2, 125, 2}, // 225 + 15 + 10 > 245: one staff up
        {125, 2, 0, 245, 2, 125, 2}, // inside the view: nothing moves
        {325, 4, 0, 245, 0, 325, 4}, // nothing drawn yet: nothing moves
    };
    for (const Case& c : cases) {
        int top = c.top, staff = c.staff;
        KeepCursorInView(top, staff, c.string, c.viewHeight, c.visible);
        EXPECT_EQ(top, c.wantTop) << c.top;
        EXPECT_EQ(staff, c.wantStaff) << c.top;
    }
}
