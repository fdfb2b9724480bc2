#pragma once
// The step timers of the drum machine and the metronome. The program's timer keeps its ticks on
// absolute deadlines (start + k * interval), so a busy moment never shifts the clicks after it;
// its interval is set only when it really changes, because a new interval restarts the count.
// Ticks arrive on the user-interface thread. Tests use a clock that moves only when told.
#include <functional>
#include <memory>
#include <vector>

class StepTimer {
public:
    virtual ~StepTimer() = default;
    // On a running timer: the same value changes nothing; another value restarts the count.
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    // On while on keeps the count; off and on again restarts it.
    virtual void SetEnabled(bool on) = 0;
    virtual bool Enabled() const = 0;
    std::function<void()> onTick;
};

class StepTimerFactory {
public:
    virtual ~StepTimerFactory() = default;
    virtual std::unique_ptr<StepTimer> Make() = 0;
};

// The program's own timers, on the drift-free timer of playback.
class WindowStepTimers : public StepTimerFactory {
public:
    std::unique_ptr<StepTimer> Make() override;
};

// A test clock: Advance runs every due tick in time order. Its timers must not outlive it.
class ManualStepClock : public StepTimerFactory {
public:
    std::unique_ptr<StepTimer> Make() override;
    long long Now() const { return now_; }
    void Advance(long long ms);

private:
    class Timer;
    long long now_ = 0;
    std::vector<Timer*> timers_;
};
