#include "tools/practice/step_timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include <sys/prctl.h>

using Clock = std::chrono::steady_clock;

namespace {
const QEvent::Type TickEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

struct TickEvent : QEvent {
    explicit TickEvent(std::uint64_t generation) : QEvent(TickEventType), generation(generation) {}
    const std::uint64_t generation;
};

// Its own thread sleeps to start + k * interval and posts one event per tick to the
// user-interface thread, so a late tick never delays the next: the schedule cannot drift.
// A tick posted before a stop or a new interval carries an old generation and raises nothing.
class DeadlineTimer : public QObject, public StepTimer {
public:
    ~DeadlineTimer() override { Halt(); }

    void SetInterval(int ms) override {
        ms = std::max(ms, 0);
        if (ms == interval_)
            return;
        interval_ = ms;
        Apply();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override {
        if (on == enabled_)
            return; // on while on keeps the count
        enabled_ = on;
        Apply();
    }
    bool Enabled() const override { return enabled_; }

protected:
    bool event(QEvent* e) override {
        if (e->type() != TickEventType)
            return QObject::event(e);
        if (static_cast<TickEvent*>(e)->generation == generation_ && onTick)
            onTick();
        return true;
    }

private:
    void Apply() {
        Halt();
        if (!enabled_ || interval_ == 0)
            return;
        stopping_ = false;
        thread_ = std::thread(&DeadlineTimer::Run, this, Clock::now(),
                              std::chrono::milliseconds(interval_), generation_);
    }
    void Halt() {
        ++generation_;
        if (!thread_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Run(Clock::time_point start, std::chrono::milliseconds period, std::uint64_t generation) {
        // The default timer slack would make every wake-up late by 50 us.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        std::unique_lock lock(mutex_);
        for (std::int64_t k = 1;; ++k) {
            if (wake_.wait_until(lock, start + k * period, [this] { return stopping_; }))
                return;
            QCoreApplication::postEvent(this, new TickEvent(generation));
        }
    }

    int interval_ = 0;
    bool enabled_ = false;
    std::uint64_t generation_ = 0; // read and written on the user-interface thread only
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
} // namespace

std::unique_ptr<StepTimer> WindowStepTimers::Make() {
    return std::make_unique<DeadlineTimer>();
}

class ManualStepClock::Timer : public StepTimer {
public:
    explicit Timer(ManualStepClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
    ~Timer() override {
        auto& list = clock_.timers_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    void SetInterval(int ms) override {
        if (ms == interval_)
            return;
        interval_ = ms;
        due_ = clock_.now_ + interval_;
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override {
        if (on && !enabled_)
            due_ = clock_.now_ + interval_;
        enabled_ = on;
    }
    bool Enabled() const override { return enabled_; }

    ManualStepClock& clock_;
    int interval_ = 0;
    bool enabled_ = false;
    long long due_ = 0;
};

std::unique_ptr<StepTimer> ManualStepClock::Make() {
    return std::make_unique<Timer>(*this);
}

void ManualStepClock::Advance(long long ms) {
    const long long end = now_ + ms;
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_)
            if (t->enabled_ && t->interval_ > 0 && t->due_ <= end &&
                (!next || t->due_ < next->due_))
                next = t;
        if (!next)
            break;
        now_ = next->due_;
        next->due_ += next->interval_;
        if (next->onTick)
            next->onTick();
    }
    now_ = end;
}
