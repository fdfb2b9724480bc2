#include "platform/vb_timer.h"

#include "support/wait_until.h"

#include <QElapsedTimer>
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

// A restarted count has at least its interval less the time since the restart left, however
// long a busy machine takes between the two steps.
TEST(VbTimer, EnablingARunningTimerKeepsItsCount) {
    VbTimer timer(10000, true);
    ASSERT_TRUE(WaitUntil([&] { return timer.RemainingTime() <= 9700; }));
    const int before = timer.RemainingTime();
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), before);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsRunning());
    QElapsedTimer since;
    since.start();
    timer.SetEnabled(true); // off then on restarts the count
    int left = timer.RemainingTime();
    EXPECT_GE(left, 10000 - since.elapsed() - 1);
    ASSERT_TRUE(WaitUntil([&] { return timer.RemainingTime() <= 9700; }));
    since.start();
    timer.SetInterval(20000); // a new interval restarts it too
    left = timer.RemainingTime();
    EXPECT_GE(left, 20000 - since.elapsed() - 1);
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
    ASSERT_TRUE(WaitUntil([&] { return ticks == 3; }));
    ASSERT_TRUE(WaitTimerTurns(10));
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.IsRunning());
}
