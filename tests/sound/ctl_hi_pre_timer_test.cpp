#include "sound/ctl_hi_pre_timer.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {
// Wakes the timer thread at once for the first `budget` deadlines, each time late by the next
// value of `lateness`, and records what it was asked; after the budget it waits for the stop.
class FakeClock : public TimerClock {
public:
    explicit FakeClock(int budget, std::vector<std::chrono::microseconds> lateness = {0us})
        : budget_(budget), lateness_(std::move(lateness)) {}

    time_point Now() override {
        std::lock_guard lock(m_);
        return now_;
    }
    bool WaitUntil(time_point deadline, std::unique_lock<std::mutex>& lock,
                   std::condition_variable& wake, const bool& stopping) override {
        {
            std::lock_guard guard(m_);
            deadlines_.push_back(deadline);
            if (int(deadlines_.size()) <= budget_) {
                now_ = deadline + lateness_[(deadlines_.size() - 1) % lateness_.size()];
                asked_ = int(deadlines_.size());
                return !stopping;
            }
        }
        asked_ = int(deadlines_.size());
        wake.wait(lock, [&] { return stopping; });
        return false;
    }
    void Grant(int more) {
        std::lock_guard lock(m_);
        budget_ += more;
    }
    // Waits until the thread has asked for deadline number n (so ticks 1..n-1 are posted),
    // leaving the posted ticks in the queue: the event loop does not run meanwhile.
    bool WaitForRequest(int n) {
        const QDeadlineTimer bound(kWaitBoundMs);
        while (asked_ < n && !bound.hasExpired())
            std::this_thread::sleep_for(1ms);
        return asked_ >= n;
    }
    std::vector<time_point> Deadlines() {
        std::lock_guard lock(m_);
        return deadlines_;
    }
    time_point Epoch() const { return time_point{}; }

private:
    std::mutex m_;
    time_point now_{};
    int budget_;
    std::vector<std::chrono::microseconds> lateness_;
    std::vector<time_point> deadlines_;
    std::atomic<int> asked_{0};
};

struct Counted {
    explicit Counted(TimerClock& clock = SteadyTimerClock()) : timer(nullptr, clock) {
        QObject::connect(&timer, &ctlHiPreTimer::Timer, [this] { ++ticks; });
    }
    ctlHiPreTimer timer;
    int ticks = 0;
};

void Drain() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
} // namespace

TEST(HiPreTimer, PropertyWritersStoreAndClamp) {
    ctlHiPreTimer timer;
    const auto defaults = timer.WriteProperties();
    EXPECT_EQ(defaults.Interval, 1000);
    EXPECT_FALSE(defaults.Periodic);
    EXPECT_EQ(defaults.Resolution, 10000);
    EXPECT_EQ(defaults.Tag, "");
    EXPECT_FALSE(defaults.Enabled);

    struct Case {
        int written, interval;
    };
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{125, 125}}) {
        timer.SetInterval(c.written);
        EXPECT_EQ(timer.Interval(), c.interval) << c.written;
        EXPECT_FALSE(timer.Enabled()) << "a stopped timer stays stopped";
    }
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{5, 5}, Case{2000000, 1000000}}) {
        timer.SetResolution(c.written);
        EXPECT_EQ(timer.Resolution(), c.interval) << c.written;
    }

    // Stored values bypass the writers: the main window's timer holds 0 and 0.
    timer.ReadProperties({0, true, 0, "x", false});
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_EQ(timer.Resolution(), 0);
    EXPECT_TRUE(timer.Periodic());
    EXPECT_EQ(timer.WriteProperties().Tag, "x");
    // An interval the platform refuses leaves the timer stopped and says nothing.
    timer.SetEnabled(true);
    EXPECT_FALSE(timer.Enabled());
    timer.ReadProperties({ctlHiPreTimer::MaxPeriod + 1, true, 0, "", true});
    EXPECT_FALSE(timer.Enabled());
}

TEST(HiPreTimer, DeadlinesCountFromTheStartWhateverTheLateness) {
    FakeClock clock(6, {0us, 900us, 3000us, 40us});
    Counted c(clock);
    c.timer.ReadProperties({20, true, 0, "", true});
    ASSERT_TRUE(c.timer.Enabled());
    ASSERT_TRUE(clock.WaitForRequest(7));
    Drain();
    // Six posted ticks become six events, none merged, though they all wait at once.
    EXPECT_EQ(c.ticks, 6);
    const auto deadlines = clock.Deadlines();
    ASSERT_GE(deadlines.size(), 7u);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(deadlines[k - 1] - clock.Epoch(), k * 20ms) << k;

    // A new interval starts a full period after the write, from the clock's present.
    const auto written = clock.Now();
    clock.Grant(2); // the stopped thread's last request counts as one
    c.timer.SetInterval(200);
    ASSERT_TRUE(c.timer.Enabled());
    ASSERT_TRUE(clock.WaitForRequest(9));
    const auto after = clock.Deadlines();
    EXPECT_EQ(after[7], written + 200ms);
    EXPECT_EQ(after[8], written + 400ms);
}

TEST(HiPreTimer, TicksPostedBeforeAStopRaiseNothing) {
    for (const bool restart : {false, true}) {
        FakeClock clock(3);
        Counted c(clock);
        c.timer.ReadProperties({20, true, 0, "", true});
        ASSERT_TRUE(clock.WaitForRequest(4)); // three ticks wait in the queue
        c.timer.SetEnabled(false);
        EXPECT_FALSE(c.timer.Enabled());
        if (restart) {
            c.timer.SetEnabled(true);
            EXPECT_TRUE(c.timer.Enabled());
        }
        Drain();
        EXPECT_EQ(c.ticks, 0) << "restart " << restart;
    }
}

TEST(HiPreTimer, OneShotTicksOnceAndStaysEnabled) {
    FakeClock clock(5);
    Counted c(clock);
    c.timer.ReadProperties({10, false, 0, "", true});
    // Starting twice leaves one timer: the first one's tick would be a second event.
    c.timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return c.ticks > 0; }));
    // A second tick would come from the fake clock at once, so a short while shows its absence;
    // a busy machine can only hide it, not fail a sound timer.
    std::this_thread::sleep_for(20ms);
    Drain();
    EXPECT_EQ(c.ticks, 1);
    EXPECT_TRUE(c.timer.Enabled());
}

TEST(HiPreTimer, DestroyingARunningTimerPostsNothingMore) {
    int ticks = 0;
    {
        FakeClock clock(3);
        auto* owner = new QObject;
        auto* timer = new ctlHiPreTimer(owner, clock);
        QObject::connect(timer, &ctlHiPreTimer::Timer, [&] { ++ticks; });
        timer->ReadProperties({5, true, 0, "", true});
        ASSERT_TRUE(clock.WaitForRequest(4));
        delete owner; // joins the thread before the clock goes
    }
    Drain();
    EXPECT_EQ(ticks, 0);
}

// Real time, loosely: these machines stall for milliseconds now and then.
TEST(HiPreTimer, KeepsItsPeriodInRealTime) {
    Counted c;
    std::vector<qint64> at;
    QElapsedTimer clock;
    // One wait can deliver several queued ticks: keep the first fifty only.
    QObject::connect(&c.timer, &ctlHiPreTimer::Timer, [&] {
        if (at.size() < 50)
            at.push_back(clock.nsecsElapsed());
    });
    c.timer.ReadProperties({20, true, 0, "", false});
    clock.start();
    c.timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return at.size() >= 50; }));
    c.timer.SetEnabled(false);
    // Never early, and the period holds. The upper bound stays loose, since a busy machine (load
    // 30, the sanitizers) holds the event loop up by hundreds of milliseconds; a period off by
    // half, or a tick lost each period, still fails it. Drift itself is measured by
    // bench_playback_timing.
    EXPECT_GE(at[0] / 1e6, 20.0 - 0.5);
    EXPECT_GE(at[49] / 1e6, 1000.0 - 0.5);
    EXPECT_LE(at[49] / 1e6, 1500.0);
}
