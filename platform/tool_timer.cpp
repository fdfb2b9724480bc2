#include "platform/tool_timer.h"

#include "platform/vb_timer.h"

#include <algorithm>

namespace {
class VbToolTimer : public ToolTimer {
public:
    explicit VbToolTimer(int intervalMs) : timer_(intervalMs, false) {
        timer_.Timer = [this] {
            if (onTick)
                onTick();
        };
    }
    void SetEnabled(bool on) override { timer_.SetEnabled(on); }
    bool Enabled() const override { return timer_.Enabled(); }
    void SetInterval(int ms) override { timer_.SetInterval(ms); }
    int Interval() const override { return timer_.Interval(); }

private:
    VbTimer timer_;
};
} // namespace

std::unique_ptr<ToolTimer> VbToolTimers::Make(int intervalMs) {
    return std::make_unique<VbToolTimer>(intervalMs);
}

class ManualTimerClock::Timer : public ToolTimer {
public:
    Timer(ManualTimerClock& clock, int intervalMs)
        : clock_(clock), interval_(std::max(intervalMs, 0)) {
        clock_.timers_.push_back(this);
    }
    ~Timer() override { std::erase(clock_.timers_, this); }
    void SetEnabled(bool on) override {
        if (on && !enabled_)
            due_ = clock_.now_ + interval_;
        enabled_ = on;
    }
    bool Enabled() const override { return enabled_; }
    void SetInterval(int ms) override {
        ms = std::max(ms, 0);
        if (ms == interval_)
            return;
        interval_ = ms;
        due_ = clock_.now_ + interval_;
    }
    int Interval() const override { return interval_; }

    ManualTimerClock& clock_;
    int interval_;
    bool enabled_ = false;
    long long due_ = 0;
};

std::unique_ptr<ToolTimer> ManualTimerClock::Make(int intervalMs) {
    return std::make_unique<Timer>(*this, intervalMs);
}

void ManualTimerClock::Advance(long long ms) {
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
        if (AfterTick)
            AfterTick();
    }
    now_ = end;
}
