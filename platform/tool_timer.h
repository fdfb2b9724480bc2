#pragma once
// The timers of the tool windows, behind one interface so that their logic can run on a test's
// clock. Every kind keeps Visual Basic's rules, which the windows' sounds depend on:
//   - on while on keeps the count; off and on again restarts it;
//   - an interval of 0 (or less) does not run;
//   - a new interval restarts a running timer's count; the same interval changes nothing.
// Ticks arrive on the user-interface thread; a tick may switch this or another timer.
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

// Makes the timers of a window, switched off: real ones for the program, a manual clock's for
// tests.
class ToolTimerFactory {
public:
    virtual ~ToolTimerFactory() = default;
    virtual std::unique_ptr<ToolTimer> Make(int intervalMs) = 0;
};

// The timers of a window: `given` (a test's clock) or, without one, real ones of kind Real that
// `own` keeps for the window's lifetime.
template <typename Real>
ToolTimerFactory& TimersOr(ToolTimerFactory* given, std::unique_ptr<ToolTimerFactory>& own) {
    if (given)
        return *given;
    own = std::make_unique<Real>();
    return *own;
}

// The platform's VbTimer underneath.
class VbToolTimers : public ToolTimerFactory {
public:
    std::unique_ptr<ToolTimer> Make(int intervalMs) override;
};

// A clock that moves only when told, firing every due tick in time order (timers due at the
// same moment in the order they were made). Its timers must not outlive it.
class ManualTimerClock : public ToolTimerFactory {
public:
    std::unique_ptr<ToolTimer> Make(int intervalMs) override;
    long long Now() const { return now_; }
    // Moves the clock forward by `ms`, running each tick as its time comes.
    void Advance(long long ms);
    // Runs after each tick, for a test that looks at what the tick did.
    std::function<void()> AfterTick;

private:
    class Timer;
    long long now_ = 0;
    std::vector<Timer*> timers_;
};
