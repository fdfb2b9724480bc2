#include "sound/ctl_hi_pre_timer.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <system_error>

#include <sys/prctl.h>

namespace {
const QEvent::Type TickEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class TickEvent : public QEvent {
public:
    explicit TickEvent(std::uint64_t generation) : QEvent(TickEventType), generation(generation) {}
    const std::uint64_t generation;
};

class SteadyClock : public TimerClock {
public:
    time_point Now() override { return std::chrono::steady_clock::now(); }
    bool WaitUntil(time_point deadline, std::unique_lock<std::mutex>& lock,
                   std::condition_variable& wake, const bool& stopping) override {
        return !wake.wait_until(lock, deadline, [&] { return stopping; });
    }
};
} // namespace

TimerClock& SteadyTimerClock() {
    static SteadyClock clock;
    return clock;
}

ctlHiPreTimer::ctlHiPreTimer(QObject* parent, TimerClock& clock) : QObject(parent), clock_(clock) {}

ctlHiPreTimer::~ctlHiPreTimer() {
    StopTimer();
}

void ctlHiPreTimer::SetEnabled(bool value) {
    if (value)
        enabled_ = StartTimer();
    else
        enabled_ = !StopTimer();
}

void ctlHiPreTimer::SetInterval(int ms) {
    interval_ = ms <= 0 ? 1 : ms;
    SetEnabled(enabled_);
}

void ctlHiPreTimer::SetResolution(int ms) {
    resolution_ = std::clamp(ms, MinPeriod, MaxPeriod);
}

void ctlHiPreTimer::ReadProperties(const StoredProperties& stored) {
    interval_ = stored.Interval;
    periodic_ = stored.Periodic;
    resolution_ = stored.Resolution;
    tag_ = stored.Tag;
    SetEnabled(stored.Enabled);
}

ctlHiPreTimer::StoredProperties ctlHiPreTimer::WriteProperties() const {
    return {interval_, periodic_, resolution_, tag_, enabled_};
}

bool ctlHiPreTimer::StartTimer() {
    StopTimer();
    // The platform refuses a period outside its range; nothing is reported.
    if (interval_ < MinPeriod || interval_ > MaxPeriod)
        return false;
    ++generation_;
    stopping_ = false;
    const auto start = clock_.Now();
    try {
        thread_ = std::thread(&ctlHiPreTimer::Run, this, start,
                              std::chrono::milliseconds(interval_), periodic_, generation_);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool ctlHiPreTimer::StopTimer() {
    // Ticks already posted carry the old generation and are dropped when they arrive.
    ++generation_;
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    return true;
}

void ctlHiPreTimer::Run(TimerClock::time_point start, std::chrono::milliseconds period,
                        bool periodic, std::uint64_t generation) {
    // The default slack of 50 us would make every wake-up late by that much.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::unique_lock lock(mutex_);
    for (std::int64_t k = 1;; ++k) {
        // Always from the start, never from the last wake-up, so lateness never adds up.
        if (!clock_.WaitUntil(start + k * period, lock, wake_, stopping_))
            return;
        QCoreApplication::postEvent(this, new TickEvent(generation));
        if (!periodic)
            return;
    }
}

bool ctlHiPreTimer::event(QEvent* e) {
    if (e->type() != TickEventType)
        return QObject::event(e);
    if (static_cast<TickEvent*>(e)->generation == generation_ && enabled_)
        emit Timer();
    return true;
}
