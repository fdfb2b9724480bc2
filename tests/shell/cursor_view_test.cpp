// The cursor rectangle and the beat ruler as the main window shows them.
#include "platform/picture_box.h"
#include "shell/frm_main.h"
#include "shown_main.h"
#include "view/overlays.h"

#include <gtest/gtest.h>

namespace {
class CursorViewTest : public ShownMainTest {
protected:
    PictureBox& Surface() { return *main->findChild<PictureBox*>("frmMainSurface"); }
};
} // namespace

TEST_F(CursorViewTest, ShapeFollowsTheCursorAndTheOptions) {
    ASSERT_NE(main->nCursorShape, nullptr);
    EXPECT_TRUE(main->nCursorShape->isVisible());
    EXPECT_EQ(main->nCursorShape->geometry(), main->nCursor);
    const int hs = main->HorizontalSpacing;
    main->MoveCursor("right");
    main->MoveCursor("down");
    EXPECT_EQ(main->nCursorShape->geometry(), QRect(22 + hs, 35, 13, 10));

    main->look.cursorColor = 0x0000FF;
    main->look.noteLineColor = 0x0000FF;
    main->look.borderWidth = 2;
    main->refreshdrawing();
    EXPECT_EQ(main->nCursorShape->BorderColor(), 0x0000FFu);
    EXPECT_EQ(main->nCursorShape->BorderWidth(), 2);
    EXPECT_EQ(main->vLine1->BorderWidth(), 2);
    EXPECT_EQ(main->NoteLine->BorderColor(), 0x0000FFu);
}

TEST_F(CursorViewTest, RulerLiesBetweenTheStripAndTheView) {
    // The surface's row 0 is the window's y 22, just below the toolbar.
    const int hs = main->HorizontalSpacing;
    ASSERT_FALSE(main->picStandardNotation->isVisible());
    PictureBox& s = Surface();
    EXPECT_EQ(s.Point(31, 24 - 22), 0);
    EXPECT_EQ(s.Point(hs * 4 + 31, 29 - 22), 0);
    EXPECT_EQ(s.Point(hs * 4 + 33, 29 - 22), 0xFFFFFF);
    EXPECT_NE(s.Point(31, 31 - 22), 0);
    // Every one of the 32 ticks shows on the window's ground: black on the beats, the application
    // workspace grey between them.
    const QRgb ground = s.PixelRgb(2, 26 - 22);
    for (int i = 0; i < 32; ++i) {
        const int x = hs * i + (i % 4 == 0 ? 31 : 30);
        const QRgb expected = i % 4 == 0 ? qRgb(0, 0, 0) : qRgb(171, 171, 171);
        EXPECT_EQ(s.PixelRgb(x, 26 - 22), expected) << "tick " << i;
        EXPECT_NE(s.PixelRgb(x, 26 - 22), ground) << "tick " << i;
    }

    main->mnuViewNotation_Click(); // designed checked with the strip hidden: this only unchecks
    main->mnuViewNotation_Click();
    ASSERT_TRUE(main->picStandardNotation->isVisible());
    EXPECT_EQ(s.Point(31, 194 - 22), 0);
    EXPECT_EQ(s.Point(hs * 8 + 31, 199 - 22), 0);
    EXPECT_NE(s.Point(31, 24 - 22), 0); // cleared where the hidden strip's ruler stood
}
