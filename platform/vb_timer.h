#pragma once
// A Visual Basic Timer control: Enabled, Interval (ms) and the Timer event.
//   - Setting Enabled = true on a running timer does not restart its count; false then true does.
//   - Interval 0 means the timer does not run (Enabled keeps its value, as in VB); a negative
//     interval counts as 0.
//   - Changing Interval on a running timer starts its count again.
// Defaults are VB's: Enabled true, Interval 0.
#include <QObject>
#include <QTimer>

#include <functional>

class VbTimer : public QObject {
    Q_OBJECT
public:
    explicit VbTimer(QObject* parent = nullptr);
    VbTimer(int interval, bool enabled, QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    // Whether a tick is pending (Enabled and Interval > 0).
    bool IsRunning() const { return timer_.isActive(); }
    // Milliseconds to the next tick, -1 when not running.
    int RemainingTime() const { return timer_.remainingTime(); }

    // The Timer event; it may change Enabled or Interval, or delete nothing else.
    std::function<void()> Timer;

private:
    void Apply(bool restart);
    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 0;
};
