#include "platform/vb_scroll.h"
#include "support/wait_until.h"

#include <QBackingStore>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

TEST(VbScrollBar, ChangeRunsSynchronouslyAlsoWhenMaxClamps) {
    QScrollBar widget(Qt::Vertical);
    VbScrollBar bar(&widget);
    std::vector<int> seen;
    bar.Change = [&] { seen.push_back(bar.Value()); };
    bar.SetMin(0);
    bar.SetMax(10);
    EXPECT_TRUE(seen.empty());
    bar.SetValue(7);
    EXPECT_EQ(seen, std::vector<int>{7});
    bar.SetValue(7);
    EXPECT_EQ(seen.size(), 1u);
    bar.SetMax(3); // clamps Value: Change runs before SetMax returns
    EXPECT_EQ(seen, (std::vector<int>{7, 3}));
    EXPECT_EQ(bar.Value(), 3);
    bar.SetValue(99);
    EXPECT_EQ(bar.Value(), 3); // already at Max: no change
    EXPECT_EQ(seen.size(), 2u);
    bar.SetMin(5); // clamps up
    EXPECT_EQ(bar.Value(), 5);
    EXPECT_EQ(seen.back(), 5);
}

TEST(VbScrollBar, HandlerMaySetTheValueAgain) {
    QScrollBar widget(Qt::Vertical);
    VbScrollBar bar(&widget);
    bar.SetMax(100);
    std::vector<int> seen;
    bar.Change = [&] {
        seen.push_back(bar.Value());
        if (bar.Value() > 50)
            bar.SetValue(50); // a redraw that pulls the view back
    };
    bar.SetValue(80);
    EXPECT_EQ(seen, (std::vector<int>{80, 50}));
    EXPECT_EQ(bar.Value(), 50);
}

TEST(VbScrollBar, UserStepsRunChange) {
    QScrollBar widget(Qt::Vertical);
    VbScrollBar bar(&widget);
    bar.SetMax(10);
    bar.SetSmallChange(2);
    int changes = 0;
    bar.Change = [&] { ++changes; };
    widget.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.Value(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(VbScrollBar, KeysMoveAFocusedBarAsInVb) {
    QScrollBar widget(Qt::Horizontal);
    VbScrollBar bar(&widget);
    bar.SetMin(1);
    bar.SetMax(15);
    bar.SetSmallChange(1);
    bar.SetLargeChange(4);
    bar.TakeKeys();
    EXPECT_EQ(widget.focusPolicy(), Qt::StrongFocus);
    struct Case {
        Qt::Key key;
        int want;
    };
    for (const Case c : {Case{Qt::Key_Right, 2}, Case{Qt::Key_Down, 3}, Case{Qt::Key_PageDown, 7},
                         Case{Qt::Key_Left, 6}, Case{Qt::Key_Up, 5}, Case{Qt::Key_PageUp, 1},
                         Case{Qt::Key_Left, 1}, Case{Qt::Key_End, 15}, Case{Qt::Key_Right, 15},
                         Case{Qt::Key_Home, 1}}) {
        QTest::keyClick(&widget, c.key);
        EXPECT_EQ(bar.Value(), c.want) << c.key;
    }
}

namespace {
// A window holding a bar taller than a band of rows.
struct TallBar {
    TallBar() : widget(new QScrollBar(Qt::Vertical, &window)), bar(widget) {
        window.resize(60, 700);
        widget->setGeometry(10, 10, 17, 650);
        bar.SetMax(100);
    }
    QWidget window;
    QScrollBar* widget;
    VbScrollBar bar;
};
} // namespace

// A bar taller than a band of rows, painted a band at a time, shows on the screen what drawing it
// whole shows: at its ends, between them, and after a paint of part of it.
TEST(VbScrollBar, ATallBarShowsWhatDrawingItWholeShows) {
    TallBar tall;
    QWidget& window = tall.window;
    QScrollBar* widget = tall.widget;
    VbScrollBar& bar = tall.bar;
    bar.SetLargeChange(10);
    window.show();
    ASSERT_TRUE(WaitExposed(&window));
    const auto settle = [] {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    };
    const auto sameAsWhole = [&] {
        settle();
        const QImage screen = window.screen()
                                  ->grabWindow(window.winId())
                                  .toImage()
                                  .copy(widget->geometry())
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage whole = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return screen == whole;
    };
    for (const int value : {0, 37, 100, 1}) {
        bar.SetValue(value);
        EXPECT_TRUE(sameAsWhole()) << "at " << value;
    }
    widget->update(QRect(0, 100, 17, 300));
    EXPECT_TRUE(sameAsWhole()) << "part painted";
}

// A paint of a tall bar's two ends (its arrows, as a click on one changes both) paints them
// alone: a widget standing over the bar's middle keeps its pixels in the window's buffer, from
// which the window is shown again after an expose.
TEST(VbScrollBar, APaintOfTheEndsLeavesTheMiddleAlone) {
    TallBar tall;
    QWidget& window = tall.window;
    auto* above = new QWidget(&window);
    above->setGeometry(12, 300, 10, 10);
    above->setAutoFillBackground(true);
    QPalette red = above->palette();
    red.setColor(QPalette::Window, Qt::red);
    above->setPalette(red);
    window.show();
    ASSERT_TRUE(WaitExposed(&window));
    QCoreApplication::processEvents();
    const auto buffer = [&] { return static_cast<QImage*>(window.backingStore()->paintDevice()); };
    ASSERT_EQ(buffer()->pixel(15, 305) | 0xFF000000u, qRgb(255, 0, 0));

    tall.widget->update(QRegion(0, 0, 17, 16) + QRegion(0, 634, 17, 16));
    QCoreApplication::processEvents();
    EXPECT_EQ(buffer()->pixel(15, 305) | 0xFF000000u, qRgb(255, 0, 0));
}
