#include "platform/vb_scroll.h"
#include "support/wait_until.h"

#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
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
// The paint regions that reach one widget.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A tall bar in a window, and what it shows there.
struct BarWindow {
    QWidget window;
    ScrollBarWidget* widget = new ScrollBarWidget(Qt::Vertical, &window);
    VbScrollBar bar{widget};

    BarWindow() {
        window.resize(60, 700);
        widget->setGeometry(10, 10, 17, 650);
        bar.SetMax(100);
        bar.SetLargeChange(10);
    }
    static void Settle() {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    QImage OnScreen() const {
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .copy(widget->geometry())
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Whole() const { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The pixels that differ from drawing the bar whole in its present state.
    int Stale() {
        Settle();
        const QImage screen = OnScreen(), whole = Whole();
        if (screen.size() != whole.size())
            return screen.width() * screen.height();
        int differ = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                differ += screen.pixel(x, y) != whole.pixel(x, y);
        return differ;
    }
    QRect Part(QStyle::SubControl control) const {
        QStyleOptionSlider option;
        option.initFrom(widget);
        option.orientation = widget->orientation();
        option.minimum = widget->minimum();
        option.maximum = widget->maximum();
        option.sliderPosition = widget->sliderPosition();
        option.sliderValue = widget->value();
        option.singleStep = widget->singleStep();
        option.pageStep = widget->pageStep();
        return widget->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, widget);
    }
    // A point of the bar in the window's coordinates, for the window's own pointer events.
    QPoint InWindow(QPoint p) const { return widget->mapTo(&window, p); }
};

struct Step {
    const char* what;
    std::function<void()> act;
};
} // namespace

// A tall bar whose thumb moves, by code and by clicks on its arrows and its groove, or changes its
// length, is painted again only where the thumb was and is, and at an arrow clicked; on the screen
// it shows what drawing it whole shows, also at both ends of its range.
TEST(ScrollBarWidget, AMovingThumbIsPaintedWhereItWasAndIs) {
    BarWindow w;
    ScrollBarWidget* widget = w.widget;
    VbScrollBar& bar = w.bar;
    w.window.show();
    ASSERT_TRUE(WaitExposed(&w.window));
    ASSERT_EQ(w.Stale(), 0);
    const auto part = [&](QStyle::SubControl control) { return w.Part(control); };
    const QPoint below = part(QStyle::SC_ScrollBarAddLine).center();
    const auto groove = [&] { return part(QStyle::SC_ScrollBarAddPage).center(); };
    const std::vector<Step> steps = {
        {"set by code", [&] { bar.SetValue(37); }},
        {"to the end", [&] { bar.SetValue(100); }},
        {"from the end", [&] { bar.SetValue(90); }},
        {"the arrow below", [&] { QTest::mouseClick(widget, Qt::LeftButton, {}, below); }},
        {"the groove", [&] { QTest::mouseClick(widget, Qt::LeftButton, {}, groove()); }},
        {"a longer thumb", [&] { bar.SetMax(20); }},
        {"back to the start", [&] { bar.SetValue(0); }},
    };
    for (const Step& step : steps) {
        // Qt paints a clicked arrow itself, pressed and then released; a thumb may reach a pixel
        // or two past its rectangle.
        const auto around = [](QRect r) { return r.adjusted(-2, -2, 2, 2); };
        const QRegion allowed =
            QRegion(around(part(QStyle::SC_ScrollBarSlider))) + part(QStyle::SC_ScrollBarAddLine);
        const QRect thumb = part(QStyle::SC_ScrollBarSlider);
        PaintLog log(widget);
        step.act();
        BarWindow::Settle();
        ASSERT_NE(part(QStyle::SC_ScrollBarSlider), thumb) << step.what << ": the thumb stayed";
        const QRegion may = allowed + around(part(QStyle::SC_ScrollBarSlider));
        EXPECT_FALSE(log.painted.isEmpty()) << step.what;
        EXPECT_TRUE((log.painted - may).isEmpty()) << step.what << ": painted beyond the thumb";
        EXPECT_EQ(w.Stale(), 0) << step.what;
    }
    // Anything else that changes its look paints it whole, as Qt does.
    PaintLog log(widget);
    widget->setEnabled(false);
    BarWindow::Settle();
    EXPECT_EQ(log.painted, QRegion(widget->rect()));
    EXPECT_EQ(w.Stale(), 0) << "disabled";
}

// The pointer through the window, as a user moves it: over the thumb, pressing it, dragging it to
// the end and past the bar, releasing it, over the groove and an arrow, and out of the bar. After
// each step the screen shows what drawing the bar whole in that state shows.
TEST(ScrollBarWidget, TheThumbsShadeFollowsThePointer) {
    BarWindow w;
    w.window.show();
    ASSERT_TRUE(WaitExposed(&w.window));
    QWindow* window = w.window.windowHandle();
    ASSERT_TRUE(window);
    ASSERT_TRUE(w.widget->testAttribute(Qt::WA_Hover));
    const auto thumb = [&] { return w.InWindow(w.Part(QStyle::SC_ScrollBarSlider).center()); };
    const QPoint outside(45, 350), end = w.InWindow(QPoint(8, 649));
    const QPoint groove = w.InWindow(QPoint(8, 500));
    const QPoint arrow = w.InWindow(w.Part(QStyle::SC_ScrollBarAddLine).center());
    QTest::mouseMove(window, outside);
    ASSERT_EQ(w.Stale(), 0);
    const QImage plain = w.Whole();
    // The style shades a hovered thumb, or the steps below would show nothing.
    QTest::mouseMove(window, thumb());
    EXPECT_EQ(w.Stale(), 0) << "hovered";
    EXPECT_NE(w.Whole(), plain);
    const auto move = [&](QPoint to) { return [&, to] { QTest::mouseMove(window, to); }; };
    const auto press = [&](QPoint at) {
        return [&, at] { QTest::mousePress(window, Qt::LeftButton, {}, at); };
    };
    const auto release = [&](QPoint at) {
        return [&, at] { QTest::mouseRelease(window, Qt::LeftButton, {}, at); };
    };
    const std::vector<Step> steps = {
        {"pressed", [&] { QTest::mousePress(window, Qt::LeftButton, {}, thumb()); }},
        {"dragged down", move(w.InWindow(QPoint(8, 400)))},
        {"dragged to the end", move(end)},
        {"released", release(end)},
        {"over the groove", move(groove)},
        {"back over the thumb", [&] { QTest::mouseMove(window, thumb()); }},
        {"out of the bar", move(outside)},
        {"over the thumb again", [&] { QTest::mouseMove(window, thumb()); }},
        {"pressed again", [&] { QTest::mousePress(window, Qt::LeftButton, {}, thumb()); }},
        {"dragged out of the bar", move(outside + QPoint(0, -200))},
        {"released outside", release(outside + QPoint(0, -200))},
        {"over the arrow", move(arrow)},
        {"the arrow pressed", press(arrow)},
        {"the arrow released", release(arrow)},
        {"over the thumb after the arrow", [&] { QTest::mouseMove(window, thumb()); }},
        {"left at last", move(outside)},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(w.Stale(), 0) << step.what;
    }
}
