#include "platform/vb_timer.h"

VbTimer::VbTimer(QObject* parent) : VbTimer(0, true, parent) {}

VbTimer::VbTimer(int interval, bool enabled, QObject* parent)
    : QObject(parent), enabled_(enabled), interval_(interval < 0 ? 0 : interval) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (Timer)
            Timer();
    });
    Apply(true);
}

void VbTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return; // true on a running timer keeps its count
    enabled_ = enabled;
    Apply(true);
}

void VbTimer::SetInterval(int milliseconds) {
    if (milliseconds < 0)
        milliseconds = 0;
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Apply(true);
}

void VbTimer::Apply(bool restart) {
    if (!enabled_ || interval_ == 0) {
        timer_.stop();
        return;
    }
    if (restart || !timer_.isActive())
        timer_.start(interval_);
}
