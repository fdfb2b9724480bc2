// The redraw on the real main window: its own tablature view, sheet, scroll bar and caption.
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"
#include "view/sprite_sheet.h"
#include "view/tablature_view.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
class MainViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(std::filesystem::path(dir.path().toStdString()));
        main = std::make_unique<frmMain>(std::make_unique<RecordingMidiProvider>(1));
        main->MakeNewDocument();
    }
    bool ShowsCell(int x, int y, Sprite::Cell c) const {
        static const QImage sheet = Sprite::PaintSpriteSheet();
        const QImage& view = main->picDocument->Image();
        for (int row = 0; row < c.h; ++row)
            for (int col = 0; col < c.w; ++col)
                if ((view.pixel(x + col, y + row) | 0xFF000000u) !=
                    (sheet.pixel(c.x + col, c.y + row) | 0xFF000000u))
                    return false;
        return true;
    }
    QTemporaryDir dir;
    std::unique_ptr<frmMain> main;
};
} // namespace

TEST_F(MainViewTest, RedrawPaintsTheWindowsOwnView) {
    const int W = main->picDocument->width();
    main->doc.NoteGrid.Set(3, 2, "5");
    main->doc.NoteGrid.Set(0, 0, "12");
    main->doc.CurrentNoteNumber = 4;
    main->refreshdrawing();
    const int HS = TablatureView::ColumnWidth(W);
    EXPECT_EQ(main->HorizontalSpacing, HS);
    EXPECT_EQ(main->VisibleStaffs, TablatureView::StavesThatFit(main->picDocument->height()));
    EXPECT_TRUE(ShowsCell(HS * 3 + 24, 46, Sprite::FretDigit(5)));
    EXPECT_TRUE(ShowsCell(24, 26, Sprite::FretDigit(12)));
    EXPECT_EQ(main->picDocument->PixelRgb(W - 14, 55), Sprite::Black);
    EXPECT_EQ(main->picDocument->PixelRgb(W - 12, 55), qRgb(255, 254, 242));
    EXPECT_EQ(main->picDocument->PixelRgb(1, 1), qRgb(255, 254, 242)); // the status line is above
    EXPECT_EQ(main->nCursor.left(), HS * 4 + 22);
    EXPECT_EQ(main->windowTitle(), "Quillfret - Untitled by Anonymous");
    main->doc.flTitle = "Blues [*]";
    main->refreshdrawing();
    main->winId(); // the window-system window, which shows the caption
    EXPECT_EQ(main->windowHandle()->title(), "Quillfret - Blues [*] by Anonymous");
}

TEST_F(MainViewTest, ScrollRangeFollowsTheStaves) {
    main->doc.TotalStaves = main->VisibleStaffs + 3;
    main->doc.ResizeScoreArrays(main->doc.TotalStaves * 32, 6);
    main->refreshdrawing();
    EXPECT_EQ(main->VScroll1->Max(), 4);
    main->doc.TotalStaves = 1;
    main->refreshdrawing();
    EXPECT_EQ(main->VScroll1->Max(), 1);
}
