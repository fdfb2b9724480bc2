#include "platform/picture_box.h"
#include "platform/vb_color.h"
#include "support/wait_until.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kGreen = 0x00FF00,
                        kBlue = 0xFF0000, kYellow = 0x00FFFF;

// A picture box of the given size whose every pixel (x, y) holds the VB colour x + 16 * y.
void FillGradient(PictureBox& box) {
    for (int y = 0; y < box.Image().height(); ++y)
        for (int x = 0; x < box.Image().width(); ++x)
            box.PSet(x, y, std::uint32_t(x + 16 * y));
}
// A 12 x 9 picture box of colours that differ from pixel to pixel in every channel.
void FillSpeckled(PictureBox& box) {
    box.resize(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            box.PSet(x, y, std::uint32_t((x * 37 + y * 91) * 0x010305 & 0xFFFFFF));
}
} // namespace

TEST(VbColor, ValuesAreBlueGreenRed) {
    EXPECT_EQ(VbColorRgb(0xF2FEFF), qRgb(255, 254, 242));
    EXPECT_EQ(VbColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(VbRgb(255, 254, 242), 0xF2FEFFu);
    EXPECT_EQ(ToVbColor(qRgb(1, 2, 3)), 0x030201u);
    EXPECT_EQ(qAlpha(VbColorRgb(0x8000000F)), 255);
}

TEST(VbColor, EverySystemColourTheWindowsUseHasItsOwnValue) {
    const QPalette pal = QGuiApplication::palette();
    const struct {
        std::uint32_t vb;
        QColor expected;
    } table[] = {
        {0x80000005, pal.color(QPalette::Base)},
        {0x80000008, pal.color(QPalette::Text)},
        {0x8000000C, QColor(171, 171, 171)}, // application workspace: no palette role
        {0x8000000D, pal.color(QPalette::Highlight)},
        {0x8000000E, pal.color(QPalette::HighlightedText)},
        {0x8000000F, pal.color(QPalette::Button)},
        {0x80000010, pal.color(QPalette::Dark)},
        {0x80000011, pal.color(QPalette::Disabled, QPalette::Text)},
        {0x80000012, pal.color(QPalette::ButtonText)},
        {0x80000014, pal.color(QPalette::Light)},
        {0x80000015, pal.color(QPalette::Shadow)},
        {0x80000017, pal.color(QPalette::ToolTipText)},
        {0x80000018, pal.color(QPalette::ToolTipBase)},
    };
    for (const auto& row : table)
        EXPECT_EQ(VbColorRgb(row.vb), row.expected.rgb()) << std::hex << row.vb;
    // The ruler's minor ticks are drawn in the workspace colour on a button-face ground.
    EXPECT_NE(VbColorRgb(0x8000000C), VbColorRgb(0x8000000F));
    EXPECT_NE(VbColorRgb(0x80000015), VbColorRgb(0x8000000F));
}

// What a picture keeps of where it was drawn on: rectangles near each other merge, far ones stay
// apart, and past eight the rectangles held still cover everything added, without overlapping.
TEST(RectSet, AFewRectanglesCoverWhatWasAdded) {
    struct Case {
        const char* name;
        std::vector<QRect> added;
        std::vector<QRect> held; // empty: only checked to cover what was added
    };
    const Case cases[] = {
        {"far apart", {{0, 0, 2, 2}, {10, 10, 2, 2}}, {{0, 0, 2, 2}, {10, 10, 2, 2}}},
        {"touching", {{0, 0, 2, 2}, {2, 0, 2, 2}}, {{0, 0, 4, 2}}},
        {"inside", {{0, 0, 9, 9}, {3, 3, 2, 2}}, {{0, 0, 9, 9}}},
        {"a bridge", {{0, 0, 2, 2}, {10, 0, 2, 2}, {2, 0, 8, 2}}, {{0, 0, 12, 2}}},
        {"more than eight",
         {{0, 0, 1, 1},
          {20, 0, 1, 1},
          {40, 0, 1, 1},
          {60, 0, 1, 1},
          {80, 0, 1, 1},
          {0, 30, 1, 1},
          {20, 30, 1, 1},
          {40, 30, 1, 1},
          {60, 30, 1, 1},
          {80, 30, 1, 1}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectSet set;
        for (const QRect& r : c.added)
            set.Add(r);
        const std::vector<QRect> held(set.begin(), set.end());
        if (!c.held.empty()) {
            EXPECT_EQ(held, c.held);
        }
        EXPECT_LE(set.Count(), RectSet::Most);
        for (const QRect& r : c.added)
            EXPECT_TRUE(std::any_of(held.begin(), held.end(),
                                    [&](const QRect& h) { return h.contains(r); }));
        for (std::size_t i = 0; i < held.size(); ++i)
            for (std::size_t j = i + 1; j < held.size(); ++j)
                EXPECT_FALSE(held[i].intersects(held[j]));
    }
    // Rows moved within an area take what was held there along, clipped to the area.
    RectSet moved;
    moved.Add({0, 10, 5, 8});
    moved.AddMoved({0, 0, 20, 15}, -5);
    const std::vector<QRect> both(moved.begin(), moved.end());
    EXPECT_EQ(both, std::vector<QRect>({QRect(0, 5, 5, 13)}));
}

TEST(PictureBox, ClsFillsWithBackColorAndPointReads) {
    PictureBox box;
    box.resize(20, 10);
    box.SetBackColor(0xF2FEFF);
    EXPECT_EQ(box.Point(0, 0), 0xF2FEFF);
    EXPECT_EQ(box.Point(19, 9), 0xF2FEFF);
    EXPECT_EQ(box.PixelRgb(5, 5), qRgb(255, 254, 242));
    EXPECT_EQ(box.Point(20, 0), -1);
    EXPECT_EQ(box.Point(-1, 0), -1);
    box.PSet(3, 4, kRed);
    EXPECT_EQ(box.Point(3, 4), kRed);
    box.Cls();
    EXPECT_EQ(box.Point(3, 4), 0xF2FEFF);
    EXPECT_EQ(box.Image().format(), QImage::Format_RGB32);
}

TEST(PictureBox, BitBltCopiesAndAnds) {
    PictureBox source, dest;
    source.resize(4, 4);
    dest.resize(10, 10);
    source.SetBackColor(kBlack);
    source.PSet(1, 1, kYellow);
    source.PSet(2, 1, kBlue);
    dest.SetBackColor(kWhite);
    dest.BitBlt(5, 5, 2, 1, source, 1, 1, SRCCOPY);
    EXPECT_EQ(dest.Point(5, 5), kYellow);
    EXPECT_EQ(dest.Point(6, 5), kBlue);
    EXPECT_EQ(dest.Point(7, 5), kWhite);
    EXPECT_EQ(dest.Point(5, 6), kWhite);
    // AND: yellow (red+green) over a red pixel stays red; over white it is yellow.
    dest.PSet(0, 0, kRed);
    dest.BitBlt(0, 0, 1, 1, source, 1, 1, SRCAND);
    EXPECT_EQ(dest.Point(0, 0), kRed);
    dest.BitBlt(1, 0, 1, 1, source, 1, 1, SRCAND);
    EXPECT_EQ(dest.Point(1, 0), kYellow);
    dest.BitBlt(2, 0, 1, 1, source, 2, 1, SRCAND); // blue AND white = blue
    EXPECT_EQ(dest.Point(2, 0), kBlue);
}

TEST(PictureBox, BitBltClipsAndIgnoresEmptySizes) {
    PictureBox source, dest;
    source.resize(4, 4);
    dest.resize(4, 4);
    FillGradient(source);
    dest.SetBackColor(kWhite);
    dest.BitBlt(0, 0, 0, 3, source, 0, 0);
    dest.BitBlt(0, 0, -2, 3, source, 0, 0);
    dest.BitBlt(0, 0, 3, 0, source, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dest.Point(x, y), kWhite);
    dest.BitBlt(-1, -1, 3, 3, source, 0, 0); // only source (1,1)-(2,2) lands, at (0,0)
    EXPECT_EQ(dest.Point(0, 0), 1 + 16);
    EXPECT_EQ(dest.Point(1, 1), 2 + 32);
    EXPECT_EQ(dest.Point(2, 2), kWhite);
    dest.BitBlt(2, 2, 5, 5, source, 2, 2); // source runs out at 4
    EXPECT_EQ(dest.Point(3, 3), 3 + 48);
    dest.BitBlt(0, 3, 2, 2, source, -1, 3); // source column -1 is left out
    EXPECT_EQ(dest.Point(0, 3), kWhite);
    EXPECT_EQ(dest.Point(1, 3), 0 + 48);
}

TEST(PictureBox, BitBltOntoItselfOverlapping) {
    PictureBox box;
    box.resize(6, 1);
    FillGradient(box); // 0 1 2 3 4 5
    box.BitBlt(1, 0, 4, 1, box, 0, 0);
    const std::int64_t expected[] = {0, 0, 1, 2, 3, 5};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(box.Point(x, 0), expected[x]) << x;
}

TEST(PictureBox, StretchEnlargesByNearestPixel) {
    PictureBox source, dest;
    source.resize(3, 1);
    source.PSet(0, 0, kRed);
    source.PSet(1, 0, kGreen);
    source.PSet(2, 0, kBlue);
    dest.resize(9, 2);
    dest.SetBackColor(kWhite);
    dest.StretchBlt(0, 0, 6, 2, source, 0, 0, 3, 1, SRCCOPY);
    const std::uint32_t expected[] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(dest.Point(x, 0), expected[x]) << x;
        EXPECT_EQ(dest.Point(x, 1), expected[x]) << x;
    }
    EXPECT_EQ(dest.Point(6, 0), kWhite);
    // The technique strip: one column stretched across a width.
    dest.Cls();
    dest.StretchBlt(1, 0, 7, 2, source, 1, 0, 1, 1, SRCCOPY);
    EXPECT_EQ(dest.Point(0, 0), kWhite);
    for (int x = 1; x < 8; ++x)
        EXPECT_EQ(dest.Point(x, 1), kGreen);
    EXPECT_EQ(dest.Point(8, 0), kWhite);
}

TEST(PictureBox, StretchShrinksByAndingCoveredPixels) {
    PictureBox source, dest;
    source.resize(4, 2);
    source.SetBackColor(kWhite);
    source.PSet(0, 0, kYellow);
    source.PSet(1, 1, kRed | kBlue); // magenta
    source.PSet(3, 0, kBlack);
    dest.resize(2, 1);
    dest.SetBackColor(kWhite);
    dest.StretchBlt(0, 0, 2, 1, source, 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(dest.Point(0, 0), kRed);   // yellow AND magenta AND white
    EXPECT_EQ(dest.Point(1, 0), kBlack); // white AND black
}

TEST(PictureBox, StretchWithNoWidthDrawsNothingAndSourceMayBeDest) {
    PictureBox box;
    box.resize(4, 1);
    FillGradient(box);
    box.StretchBlt(0, 0, 0, 1, box, 0, 0, 1, 1);
    box.StretchBlt(0, 0, -3, 1, box, 0, 0, 1, 1);
    box.StretchBlt(0, 0, 3, 1, box, 0, 0, -1, 1);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(box.Point(x, 0), x);
    box.StretchBlt(1, 0, 3, 1, box, 0, 0, 3, 1, SRCCOPY); // a 1:1 move onto itself
    const std::int64_t expected[] = {0, 0, 1, 2};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(box.Point(x, 0), expected[x]) << x;
}

TEST(PictureBox, StretchAndMode) {
    PictureBox source, dest;
    source.resize(1, 1);
    source.PSet(0, 0, kYellow);
    dest.resize(2, 1);
    dest.SetBackColor(kWhite);
    dest.PSet(0, 0, kGreen | kBlue);
    dest.StretchBlt(0, 0, 2, 1, source, 0, 0, 1, 1, SRCAND);
    EXPECT_EQ(dest.Point(0, 0), kGreen);
    EXPECT_EQ(dest.Point(1, 0), kYellow);
}

// The stretch pixel by pixel as documented, against which the real one (which copies by runs
// of columns and by whole rows) is compared over enlarging, shrinking, 1:1, mixed, clipped and
// partly outside sources.
TEST(PictureBox, StretchMatchesThePixelByPixelRule) {
    PictureBox source;
    FillSpeckled(source);
    const auto covered = [](int i, int n, int m, int& first, int& last) {
        if (m <= n) {
            first = int((2LL * i + 1) * m / (2LL * n));
            last = first + 1;
        } else {
            first = int(1LL * i * m / n);
            last = int(1LL * (i + 1) * m / n);
        }
    };
    struct Case {
        int dx, dy, dw, dh, sx, sy, sw, sh;
    } cases[] = {
        {0, 0, 30, 20, 0, 0, 3, 2},   {2, 1, 12, 9, 0, 0, 12, 9}, {0, 0, 5, 4, 0, 0, 12, 9},
        {-3, -2, 25, 14, 1, 1, 9, 6}, {4, 3, 40, 30, 8, 5, 7, 6}, {0, 0, 17, 3, -4, -2, 10, 8},
        {1, 0, 13, 7, 2, 3, 5, 9},    {3, 2, 6, 18, 0, 0, 12, 2}, {0, 0, 31, 23, 11, 8, 1, 1},
    };
    for (const std::uint32_t rop : {std::uint32_t(SRCCOPY), std::uint32_t(SRCAND)})
        for (const Case& c : cases) {
            PictureBox dest;
            dest.resize(32, 24);
            FillGradient(dest);
            QImage want = dest.Image().copy();
            for (int y = 0; y < c.dh; ++y)
                for (int x = 0; x < c.dw; ++x) {
                    const int tx = c.dx + x, ty = c.dy + y;
                    if (tx < 0 || ty < 0 || tx >= 32 || ty >= 24)
                        continue;
                    int c0, c1, r0, r1;
                    covered(x, c.dw, c.sw, c0, c1);
                    covered(y, c.dh, c.sh, r0, r1);
                    QRgb value = 0xFFFFFFFF;
                    bool any = false;
                    for (int r = std::max(c.sy + r0, 0); r < std::min(c.sy + r1, 9); ++r)
                        for (int k = std::max(c.sx + c0, 0); k < std::min(c.sx + c1, 12); ++k) {
                            value &= source.PixelRgb(k, r);
                            any = true;
                        }
                    if (any)
                        want.setPixel(tx, ty, rop == SRCAND ? want.pixel(tx, ty) & value : value);
                }
            dest.StretchBlt(c.dx, c.dy, c.dw, c.dh, source, c.sx, c.sy, c.sw, c.sh, rop);
            EXPECT_EQ(dest.Image(), want)
                << c.dx << "," << c.dy << " " << c.dw << "x" << c.dh << " from " << c.sx << ","
                << c.sy << " " << c.sw << "x" << c.sh << (rop == SRCAND ? " AND" : "");
        }
}

// With a clip, each drawing changes exactly the pixels inside it that it changes without one.
TEST(PictureBox, ClippedDrawingIsTheDrawingInsideTheClip) {
    PictureBox source;
    FillSpeckled(source);
    const std::vector<std::pair<const char*, std::function<void(PictureBox&)>>> drawings = {
        {"copy", [&](PictureBox& p) { p.BitBlt(3, 2, 12, 9, source, 0, 0); }},
        {"and, from off the source",
         [&](PictureBox& p) { p.BitBlt(-2, 5, 20, 9, source, -3, 1, SRCAND); }},
        {"enlarged", [&](PictureBox& p) { p.StretchBlt(1, 1, 29, 20, source, 1, 1, 9, 6); }},
        {"shrunk, anded",
         [&](PictureBox& p) { p.StretchBlt(4, 3, 7, 5, source, 0, 0, 12, 9, SRCAND); }},
        {"stretched from off the source",
         [&](PictureBox& p) { p.StretchBlt(0, 0, 17, 13, source, -4, -2, 10, 8); }},
        {"filled", [](PictureBox& p) { p.FillRect(2, 6, 25, 4, kBlue); }},
    };
    const QRect clips[] = {{5, 4, 13, 9}, {0, 0, 4, 24}, {20, 10, 40, 40}, {9, 7, 1, 1}};
    for (const auto& [name, draw] : drawings)
        for (const QRect& clip : clips) {
            PictureBox whole, clipped;
            for (PictureBox* p : {&whole, &clipped}) {
                p->resize(32, 24);
                FillGradient(*p);
            }
            const QImage before = whole.Image().copy();
            draw(whole);
            clipped.SetClip(clip);
            draw(clipped);
            QImage want = before;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 32; ++x)
                    if (clip.contains(x, y))
                        want.setPixel(x, y, whole.Image().pixel(x, y));
            EXPECT_EQ(clipped.Image(), want) << name << " in " << clip.x() << "," << clip.y();
            clipped.SetClip(QRect());
            draw(clipped);
            EXPECT_EQ(clipped.Image(), whole.Image()) << name << ", the clip cleared";
        }
}

TEST(PictureBox, ResizeKeepsTheDrawing) {
    PictureBox box;
    box.resize(4, 4);
    box.SetBackColor(kWhite);
    box.PSet(3, 3, kRed);
    box.PSet(1, 1, kBlue);
    box.resize(8, 8);
    EXPECT_EQ(box.Point(3, 3), kRed);
    EXPECT_EQ(box.Point(7, 7), kWhite);
    EXPECT_EQ(box.Image().size(), QSize(8, 8));
    box.resize(2, 2);
    EXPECT_EQ(box.Point(1, 1), kBlue);
    EXPECT_EQ(box.Point(3, 3), -1);
    EXPECT_EQ(box.Image().size(), QSize(2, 2));
}

// A resize counts as drawing the whole image, reported once, whether the image takes the new size
// before TakeDrawnArea or after it (by a drawing, or by a caller about to draw every pixel).
TEST(PictureBox, AResizeCountsAsDrawnOnce) {
    enum Step { Take, Draw, Overwrite };
    struct Case {
        const char* name;
        std::vector<Step> steps; // after growing from 4x4 to 8x8, before the last take
        std::vector<QRect> firstTake, lastTake;
    };
    const QRect whole(0, 0, 8, 8), top(0, 0, 8, 2);
    const std::vector<Case> cases = {
        {"drawn, then taken", {Draw}, {whole}, {}},
        {"taken, then drawn", {Take, Draw}, {whole}, {top}},
        {"taken, then overwritten", {Take, Overwrite, Draw}, {whole}, {top}},
        {"overwritten, then taken", {Overwrite, Draw}, {whole}, {}},
    };
    const auto take = [](PictureBox& box) {
        const RectSet drawn = box.TakeDrawnArea();
        return std::vector<QRect>(drawn.begin(), drawn.end());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox box;
        box.resize(4, 4);
        box.SetBackColor(kWhite);
        box.PSet(3, 3, kRed);
        box.TakeDrawnArea();
        box.resize(8, 8);
        std::vector<QRect> first;
        bool taken = false;
        for (Step step : c.steps) {
            if (step == Take) {
                first = take(box);
                taken = true;
            } else if (step == Overwrite) {
                box.BeginOverwrite();
                box.FillRect(0, 0, 8, 8, kBlue);
                if (taken)
                    box.TakeDrawnArea(); // what the caller drew; the top is drawn after
            } else {
                box.FillRect(0, 0, 8, 2, kBlue);
            }
        }
        if (!taken)
            first = take(box);
        EXPECT_EQ(first, c.firstTake);
        EXPECT_EQ(take(box), c.lastTake);
        EXPECT_EQ(box.Image().size(), QSize(8, 8));
        EXPECT_EQ(box.Point(0, 1), kBlue);
        const bool kept = std::find(c.steps.begin(), c.steps.end(), Overwrite) == c.steps.end();
        EXPECT_EQ(box.Point(3, 3), kept ? kRed : kBlue);
        EXPECT_EQ(box.Point(7, 7), kept ? kWhite : kBlue);
    }
}

TEST(PictureBox, SetPictureTakesTheImage) {
    QImage sheet(30, 20, QImage::Format_ARGB32);
    sheet.fill(qRgb(10, 20, 30));
    PictureBox box;
    box.resize(5, 5);
    box.SetPicture(sheet);
    EXPECT_EQ(box.Point(29, 19), VbRgb(10, 20, 30)); // larger than its widget
    EXPECT_EQ(box.Image().size(), QSize(30, 20));
    EXPECT_EQ(box.Image().format(), QImage::Format_RGB32);
    box.SetPicture(sheet, true);
    EXPECT_EQ(box.size(), QSize(30, 20));
}

TEST(PictureBox, OverlaysAreNotPaintedIntoTheImage) {
    PictureBox box;
    box.resize(40, 20);
    box.SetBackColor(kWhite);
    auto* label = new QLabel("X", &box);
    label->setStyleSheet("background: black; color: black;");
    label->setGeometry(0, 0, 40, 20);
    box.show();
    box.Refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Point(10, 10), kWhite);
    // What is shown has the overlay above the image.
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0u);
}

TEST(PictureBox, KeysArriveAsVirtualKeysAndTabStays) {
    PictureBox box;
    box.SetTakesTab(true);
    box.setFocusPolicy(Qt::StrongFocus);
    std::vector<VirtualKey> keys;
    box.KeyDown = [&](int code, int shift) { keys.push_back({code, shift}); };
    QKeyEvent period(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QCoreApplication::sendEvent(&box, &period);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QCoreApplication::sendEvent(&box, &tab);
    QKeyEvent exclam(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!");
    QCoreApplication::sendEvent(&box, &exclam);
    EXPECT_EQ(keys, (std::vector<VirtualKey>{{190, 0}, {9, 0}, {49, 1}}));
}

TEST(PictureBox, MouseEventsInVbTerms) {
    PictureBox box;
    box.resize(50, 50);
    int seen[4] = {};
    box.MouseDown = [&](int button, int shift, int x, int y) {
        seen[0] = button, seen[1] = shift, seen[2] = x, seen[3] = y;
    };
    QTest::mouseClick(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 7);
    EXPECT_EQ(seen[3], 9);
}

TEST(PictureBox, ADoubleClickRunsMouseDownOnceThenDblClick) {
    PictureBox box;
    box.resize(50, 50);
    std::vector<std::string> events;
    box.MouseDown = [&](int button, int, int x, int y) {
        events.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," +
                         std::to_string(y));
    };
    box.DblClick = [&] { events.push_back("dblclick"); };
    // What a window system delivers for a double click.
    const QPointF at(10, 20);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, box.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(&box, &e);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 10,20", "dblclick"}));
}

namespace {
// The rectangles of the paints that reach one widget.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRect> rects;
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

// A message the test sends itself through the X server: the server sends it back after every
// event that the requests made before it caused, and Qt hands its events on in that order, so
// once it is back Qt has handled them all, however long Qt's reader thread took.
class ServerMark : public QAbstractNativeEventFilter {
public:
    explicit ServerMark(xcb_connection_t* server) : server_(server) {
        const char name[] = "QF_TEST_SERVER_MARK";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            server, xcb_intern_atom(server, 0, sizeof name - 1, name), nullptr);
        type_ = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        // An unmapped window of our own, to which the server sends the mark back.
        window_ = xcb_generate_id(server);
        xcb_create_window(server, XCB_COPY_FROM_PARENT, window_,
                          xcb_setup_roots_iterator(xcb_get_setup(server)).data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ServerMark() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_destroy_window(server_, window_);
        xcb_flush(server_);
    }
    // Sends a mark and runs the event loop until it is back.
    bool RoundTrip() {
        xcb_client_message_event_t mark{};
        mark.response_type = XCB_CLIENT_MESSAGE;
        mark.format = 32;
        mark.window = window_;
        mark.type = type_;
        mark.data.data32[0] = ++sent_;
        xcb_send_event(server_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&mark));
        xcb_flush(server_);
        return WaitUntil([this] { return back_ == sent_; });
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* mark = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (mark->window != window_ || mark->type != type_)
            return false;
        back_ = mark->data.data32[0];
        return true;
    }

private:
    xcb_connection_t* server_;
    xcb_atom_t type_ = XCB_ATOM_NONE;
    xcb_window_t window_ = 0;
    std::uint32_t sent_ = 0, back_ = 0;
};

// Runs the event loop until what it has to paint is painted; on X, also until Qt has handled
// what the server sent back about the requests made so far, and painted what that asked for.
void Settle() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* server = x11 ? x11->connection() : nullptr;
    std::optional<ServerMark> mark;
    if (server)
        mark.emplace(server);
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
        if (mark) {
            ASSERT_TRUE(mark->RoundTrip()) << "the X server's mark did not come back";
        }
    }
    QCoreApplication::processEvents();
}

QRgb OnScreen(QWidget& window, QPoint at) {
    return window.screen()->grabWindow(window.winId()).toImage().pixel(at) | 0xFF000000u;
}

// A white picture box of the given size, shown as a window and painted.
bool ShowWhite(PictureBox& box, QSize size) {
    box.resize(size);
    box.SetBackColor(kWhite);
    box.show();
    const bool exposed = WaitExposed(&box);
    Settle();
    return exposed;
}
} // namespace

TEST(PictureBox, PaintsWhatWasDrawnOnce) {
    PictureBox box;
    ASSERT_TRUE(ShowWhite(box, {60, 40}));
    PaintLog log(&box);

    // One pixel drawn: only that pixel, once, though asked twice.
    box.PSet(17, 23, kRed);
    box.Refresh();
    box.Refresh();
    Settle();
    ASSERT_EQ(log.rects.size(), 1u);
    EXPECT_EQ(log.rects[0], QRect(17, 23, 1, 1));
    EXPECT_EQ(OnScreen(box, {17, 23}), qRgb(255, 0, 0));

    // Without a Refresh the change still reaches the screen.
    log.rects.clear();
    box.FillRect(2, 3, 4, 5, kBlue);
    Settle();
    ASSERT_EQ(log.rects.size(), 1u);
    EXPECT_EQ(log.rects[0], QRect(2, 3, 4, 5));
    EXPECT_EQ(OnScreen(box, {5, 7}), qRgb(0, 0, 255));

    // Two changes far apart are two pixels to paint, not the rectangle between them.
    log.regions.clear();
    box.PSet(1, 1, kGreen);
    box.PSet(58, 38, kGreen);
    box.Refresh();
    Settle();
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0], QRegion(1, 1, 1, 1) + QRegion(58, 38, 1, 1));
    EXPECT_EQ(OnScreen(box, {58, 38}), qRgb(0, 255, 0));

    // A cell copied onto its own place changes nothing: no paint.
    log.rects.clear();
    box.BitBlt(10, 10, 30, 20, box, 10, 10);
    Settle();
    EXPECT_TRUE(log.rects.empty());
}

// Rows moved by ScrollRows, with the rows uncovered drawn anew, reach the screen as the window
// would draw them afresh: the image holds the rows moved, and neither a child widget over the
// picture nor a widget above it moves with the pixels. A picture of a window's size scrolled many
// times in one direction comes to the end of the room its rows move in. A drawing not yet painted
// when the scroll comes, and rows that were under another window, still reach the screen; what
// that window hid is right once it goes.
TEST(PictureBox, ScrolledRowsReachTheScreenAsDrawnAfresh) {
    constexpr int W = 640, H = 480;
    // Row y of the picture shows line y + first of an endless list of lines, each of its colour.
    const auto lineColour = [](int line) {
        return std::uint32_t((0x30A0F0 ^ (line * 0x050301)) & 0xFFFFFF);
    };
    const auto solid = [](QWidget* widget, Qt::GlobalColor colour) {
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
    };
    const auto screenOf = [](QWidget& window) {
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    struct Case {
        int dy, scrolls;
        bool apart;        // a small drawing came between the whole drawing and the scroll
        bool unpainted;    // a drawing asked to be shown but not yet painted when the scroll comes
        bool under;        // another window lies over part of the picture
        bool goes = false; // that window goes just before the first scroll, unpainted under it
        bool moves = false; // the child over the picture moves just before each scroll
    };
    for (const Case& c :
         {Case{-10, 1, false, false, false}, Case{10, 1, false, false, false},
          Case{-10, 1, true, false, false}, Case{30, 1, true, false, false},
          Case{-10, 60, true, false, false}, Case{20, 30, false, false, false},
          Case{-10, 1, true, true, false}, Case{25, 3, false, true, false},
          Case{-10, 3, true, false, true}, Case{30, 2, false, true, true},
          Case{-10, 60, true, false, true}, Case{20, 30, false, false, true},
          Case{40, 2, false, false, true, true}, Case{-30, 1, true, false, true, true},
          Case{-10, 3, false, false, false, false, true},
          Case{20, 2, true, true, false, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "by " << c.dy << " x" << c.scrolls << (c.apart ? ", drawn over" : "")
                     << (c.unpainted ? ", unpainted drawing" : "")
                     << (c.under ? ", under a window" : "") << (c.goes ? " that goes" : "")
                     << (c.moves ? ", the child moving" : ""));
        QWidget window(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
        window.setGeometry(20, 20, W, H);
        auto* box = new PictureBox(&window);
        box->setGeometry(0, 0, W, H);
        box->SetBackColor(kWhite);
        auto* child = new QLabel(box);
        child->setGeometry(5, 20, 12, 8);
        solid(child, Qt::red);
        auto* above = new QLabel(&window);
        above->setGeometry(40, 15, 10, 30);
        solid(above, Qt::blue);
        window.show();
        ASSERT_TRUE(WaitExposed(&window));
        // Over the picture's right part, from above it to below its middle.
        const QRect hidden(400, 0, 150, 300);
        QWidget over(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
        solid(&over, Qt::green);
        over.setGeometry(hidden.translated(window.mapToGlobal(QPoint(0, 0))));
        int first = 1000;
        for (int y = 0; y < H; ++y)
            box->FillRect(0, y, W, 1, lineColour(first + y));
        Settle();
        if (c.under) {
            over.show();
            ASSERT_TRUE(WaitExposed(&over));
            Settle();
        }
        if (c.apart) {
            box->PSet(60, 5, kBlack);
            box->PSet(60, 5, lineColour(first + 5));
            Settle();
        }
        for (int n = 0; n < c.scrolls; ++n) {
            if (c.goes && n == 0)
                over.hide();
            if (c.unpainted) {
                box->FillRect(60, 100, 20, 3, kBlack);
                box->Refresh();
            }
            if (c.moves)
                child->move(child->x() + 9, child->y());
            box->ScrollRows(0, H, c.dy);
            first -= c.dy;
            const int uncovered = c.dy < 0 ? H + c.dy : 0;
            for (int y = uncovered; y < uncovered + std::abs(c.dy); ++y)
                box->FillRect(0, y, W, 1, lineColour(first + y));
            Settle();
        }
        // Whether row y shows black rows drawn before a scroll and moved on by it.
        const auto black = [&](int y) {
            if (!c.unpainted)
                return false;
            for (int n = 1; n <= c.scrolls; ++n) {
                const int at = 100 + n * c.dy; // drawn before scroll n, then moved on from there
                if (y >= at && y < at + 3)
                    return true;
            }
            return false;
        };

        const QImage afresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (c.under && !c.goes) { // beside the other window; then what it hid, once it goes
            const QImage screen = screenOf(window);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; x += 7)
                    if (!hidden.contains(x, y)) {
                        ASSERT_EQ(screen.pixel(x, y), afresh.pixel(x, y)) << x << "," << y;
                    }
            over.hide();
            Settle();
        }
        const QImage screen = screenOf(window);
        for (int y = 0; y < H; ++y) {
            SCOPED_TRACE(y);
            const std::uint32_t want = lineColour(first + y);
            ASSERT_EQ(box->Point(7, y), want);
            ASSERT_EQ(box->Point(W - 1, y), want);
            if (!black(y)) {
                ASSERT_EQ(box->Point(70, y), want);
            }
            // On the screen beside the two widgets, and in the columns under the one above.
            ASSERT_EQ(screen.pixel(70, y), (black(y) ? 0u : VbColorRgb(want)) | 0xFF000000u);
            if (y < 15 || y >= 45) {
                ASSERT_EQ(screen.pixel(45, y), VbColorRgb(want) | 0xFF000000u);
            }
        }
        EXPECT_EQ(screen, afresh);
    }
}

// A picture scrolled both ways inside another picture, as the main window holds its view, then
// uncovered by another window, moved within its window, and its parent moved: after each step
// the screen shows what the window draws afresh. Labels lie over it where a scroll changes the
// pixels under them, where it leaves them as they are (a plain part), and across both.
TEST(PictureBox, AScrolledPictureShowsRightAfterAnExposeAndMoves) {
    constexpr int W = 300, H = 200;
    QWidget window(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    window.setGeometry(30, 30, 420, 320);
    auto* parent = new PictureBox(&window);
    parent->setGeometry(0, 0, 420, 320);
    parent->SetBackColor(kYellow);
    auto* box = new PictureBox(parent);
    box->setGeometry(20, 30, W, H);
    box->SetBackColor(kWhite);
    for (const QRect& place :
         {QRect(20, 80, 60, 15), QRect(210, 40, 60, 15), QRect(180, 120, 60, 15)}) {
        auto* label = new QLabel("Staff 12", box);
        label->setStyleSheet("color: #2040c0; background: transparent;");
        label->setGeometry(place);
    }
    window.show();
    ASSERT_TRUE(WaitExposed(&window));
    // Row y shows line y + first, each line of its own colour, left of column 200.
    constexpr int Plain = 200;
    int first = 0;
    const auto drawLines = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            box->FillRect(0, y, Plain, 1,
                          std::uint32_t((0x2090E0 ^ ((y + first) * 0x070503)) & 0xFFFFFF));
        box->FillRect(Plain, from, W - Plain, to - from, kWhite);
    };
    drawLines(0, H);
    Settle();
    const auto scroll = [&](int dy) {
        box->ScrollRows(0, H, dy);
        first -= dy;
        if (dy < 0)
            drawLines(H + dy, H);
        else
            drawLines(0, dy);
        Settle();
    };
    const auto showsAfresh = [&]() -> testing::AssertionResult {
        const QImage screen = window.screen()
                                  ->grabWindow(window.winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage afresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < afresh.height(); ++y)
            for (int x = 0; x < afresh.width(); ++x)
                if (screen.pixel(x, y) != afresh.pixel(x, y))
                    return testing::AssertionFailure() << "first differs at " << x << "," << y;
        return testing::AssertionSuccess();
    };
    for (const int dy : {-20, 35, -9})
        scroll(dy);
    EXPECT_TRUE(showsAfresh()) << "after the scrolls";

    // Another window over part of the picture, then gone.
    QWidget over(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    over.setAutoFillBackground(true);
    QPalette palette = over.palette();
    palette.setColor(QPalette::Window, Qt::green);
    over.setPalette(palette);
    over.setGeometry(QRect(100, 60, 120, 250).translated(window.mapToGlobal(QPoint(0, 0))));
    over.show();
    ASSERT_TRUE(WaitExposed(&over));
    Settle();
    over.hide();
    Settle();
    EXPECT_TRUE(showsAfresh()) << "after an expose";

    scroll(12);
    box->move(box->pos() + QPoint(7, 5));
    Settle();
    EXPECT_TRUE(showsAfresh()) << "after a move of the picture";

    scroll(-15);
    parent->move(QPoint(4, 9));
    Settle();
    EXPECT_TRUE(showsAfresh()) << "after a move of its parent";
}

TEST(PictureBox, WhatIsDrawnWhileHiddenOrGrabbedIsShown) {
    PictureBox box;
    ASSERT_TRUE(ShowWhite(box, {30, 20}));
    box.hide();
    box.PSet(4, 5, kGreen);
    box.show();
    Settle();
    EXPECT_EQ(OnScreen(box, {4, 5}), qRgb(0, 255, 0));
    // A grab before the screen has the change does not keep it from the screen.
    box.PSet(6, 7, kRed);
    EXPECT_EQ(box.grab().toImage().pixel(6, 7) | 0xFF000000u, qRgb(255, 0, 0));
    Settle();
    EXPECT_EQ(OnScreen(box, {6, 7}), qRgb(255, 0, 0));
}

// Redraws that change every row (a scroll), each followed by a small drawing over it: the screen
// holds the picture after each.
TEST(PictureBox, WholeChangesAndTheDrawingAfterThemReachTheScreen) {
    PictureBox box;
    ASSERT_TRUE(ShowWhite(box, {40, 30}));
    const auto screenMatches = [&] {
        Settle();
        const QImage screen =
            box.screen()->grabWindow(box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return screen == std::as_const(box).Image();
    };
    const std::uint32_t colours[][2] = {{kRed, kBlue}, {kGreen, kRed}, {kBlue, kGreen}};
    for (const auto& pair : colours) {
        box.Cls();
        for (int y = 0; y < 30; ++y)
            box.FillRect(y % 3, y, 30, 1, pair[y % 2]);
        box.Refresh();
        EXPECT_TRUE(screenMatches()) << "after the whole change";
        box.FillRect(0, 20, 5, 2, kWhite);
        box.PSet(35, 4, pair[0]);
        EXPECT_TRUE(screenMatches()) << "after drawing over it";
    }
}
