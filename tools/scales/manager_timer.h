#pragma once
// The window timers of the tool windows, behind an interface so that their logic can run on a
// test's clock. The semantics are Visual Basic's: switching on a timer that already runs keeps
// its pace; switching it off and on again starts a fresh count.
#include <functional>
#include <memory>

class ManagerTimer {
public:
    virtual ~ManagerTimer() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    // The tick; it may switch this or another timer.
    std::function<void()> Timer;
};

// Makes a timer of the given interval in milliseconds, switched off.
using ManagerTimerFactory = std::function<std::unique_ptr<ManagerTimer>(int intervalMs)>;

// Timers on the user-interface thread's event loop.
std::unique_ptr<ManagerTimer> MakeManagerTimer(int intervalMs);
