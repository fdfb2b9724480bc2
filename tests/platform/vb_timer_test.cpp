#include "platform/vb_timer.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(VbTimer, DefaultsAreVbs) {
    VbTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.IsRunning()); // Interval 0 is off
    timer.SetInterval(50);
    EXPECT_TRUE(timer.IsRunning());
    timer.SetInterval(0);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(timer.Enabled());
    timer.SetInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
}

TEST(VbTimer, EnablingARunningTimerKeepsItsCount) {
    VbTimer timer(10000, true);
    QTest::qWait(300);
    const int before = timer.RemainingTime();
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), before);
    EXPECT_LE(timer.RemainingTime(), 9800);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsRunning());
    timer.SetEnabled(true);
    EXPECT_GT(timer.RemainingTime(), 9800); // off then on restarts the count
    QTest::qWait(300);
    timer.SetInterval(20000); // a new interval restarts it too
    EXPECT_GT(timer.RemainingTime(), 19800);
}

TEST(VbTimer, TicksUntilTheHandlerStopsIt) {
    VbTimer timer(10, false);
    int ticks = 0;
    timer.Timer = [&] {
        if (++ticks == 3)
            timer.SetEnabled(false);
    };
    EXPECT_FALSE(timer.IsRunning());
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 3; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.IsRunning());
}
