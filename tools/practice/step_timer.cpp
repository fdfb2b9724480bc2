#include "tools/practice/step_timer.h"

#include "platform/vb_timer.h"

#include <algorithm>

namespace {
class WindowTimer : public StepTimer {
public:
    WindowTimer() : timer_(0, false) {
        timer_.Timer = [this] {
            if (onTick)
                onTick();
        };
    }
    void SetInterval(int ms) override { timer_.SetInterval(ms); }
    int Interval() const override { return timer_.Interval(); }
    void SetEnabled(bool on) override { timer_.SetEnabled(on); }
    bool Enabled() const override { return timer_.Enabled(); }

private:
    VbTimer timer_;
};
} // namespace

std::unique_ptr<StepTimer> WindowStepTimers::Make() {
    return std::make_unique<WindowTimer>();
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
