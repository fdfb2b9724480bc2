#include "tools/practice/drift_free_timers.h"

#include "sound/ctl_hi_pre_timer.h"

#include <algorithm>

namespace {
// The drift-free timer restarts its count whenever its interval or its Enabled is set, so both
// are handed on only when they really change.
class DeadlineTimer : public ToolTimer {
public:
    explicit DeadlineTimer(int intervalMs) : interval_(std::max(intervalMs, 0)) {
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
    int interval_;
    bool enabled_ = false;
};
} // namespace

std::unique_ptr<ToolTimer> DriftFreeTimers::Make(int intervalMs) {
    return std::make_unique<DeadlineTimer>(intervalMs);
}
