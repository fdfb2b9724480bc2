#include "tools/practice/step_timer.h"

#include "sound/ctl_hi_pre_timer.h"

#include <algorithm>

namespace {
// Playback's drift-free timer underneath. It restarts its count whenever its interval or its
// Enabled is set, so both are handed on only when they really change.
class DeadlineTimer : public StepTimer {
public:
    DeadlineTimer() {
        timer_.SetPeriodic(true);
        QObject::connect(&timer_, &ctlHiPreTimer::Timer, [this] {
            if (onTick)
                onTick();
        });
    }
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

private:
    void Apply() {
        if (!enabled_ || interval_ == 0) {
            timer_.SetEnabled(false);
            return;
        }
        timer_.SetInterval(interval_); // starts again with a full interval when running
        timer_.SetEnabled(true);
    }

    ctlHiPreTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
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
