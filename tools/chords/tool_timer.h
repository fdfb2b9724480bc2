#pragma once
// A window timer with Visual Basic's rules, which the chord sound depends on: switching on a
// timer that is already on keeps its countdown; off and on again restarts it; a new interval
// restarts the countdown of a running timer. Ticks arrive on the user-interface thread.
#include <functional>
#include <memory>
#include <vector>

class ToolTimer {
public:
    virtual ~ToolTimer() = default;
    virtual void SetEnabled(bool on) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    void Restart() {
        SetEnabled(false);
        SetEnabled(true);
    }
    std::function<void()> onTick;
};

// Makes the timers of a window: real ones for the program, a manual clock for tests.
class ToolTimerFactory {
public:
    virtual ~ToolTimerFactory() = default;
    virtual std::unique_ptr<ToolTimer> Make(int intervalMs) = 0;
};

// The platform's VbTimer underneath.
class QtToolTimerFactory : public ToolTimerFactory {
public:
    std::unique_ptr<ToolTimer> Make(int intervalMs) override;
};

// A clock that moves only when told, firing every due tick in time order; the timers it makes
// must not outlive it.
class ManualTimerClock : public ToolTimerFactory {
public:
    std::unique_ptr<ToolTimer> Make(int intervalMs) override;
    long long Now() const { return now_; }
    // Moves the clock forward by `ms`, running each tick as its time comes.
    void Advance(long long ms);

private:
    class Timer;
    friend class Timer;
    long long now_ = 0;
    std::vector<Timer*> timers_;
};
