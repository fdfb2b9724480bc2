#pragma once
// Waiting in a test for what it needs, never for a time. The event loop runs until the condition
// holds; the bound is far beyond what any machine takes (a busy one, with the sanitizers, holds
// a process up for seconds), so it is reached only when the condition never comes.
#include <QTest>
#include <QTimer>
#include <QWidget>

inline constexpr int kWaitBoundMs = 30000;

template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition, int boundMs = kWaitBoundMs) {
    return QTest::qWaitFor(condition, boundMs);
}

[[nodiscard]] inline bool WaitExposed(QWidget* window) {
    return QTest::qWaitForWindowExposed(window, kWaitBoundMs);
}

[[nodiscard]] inline bool WaitActive(QWidget* window) {
    return QTest::qWaitForWindowActive(window, kWaitBoundMs);
}

// For a check that a timer did nothing more: runs the event loop until a timer of the same
// interval, started now, has ticked `ticks` times. A timer of that interval that was running
// already has had at least `ticks` - 1 turns by then, however late a busy machine makes them.
[[nodiscard]] inline bool WaitTimerTurns(int intervalMs, int ticks = 3) {
    QTimer reference;
    reference.setTimerType(Qt::PreciseTimer);
    int ticked = 0;
    QObject::connect(&reference, &QTimer::timeout, [&ticked] { ++ticked; });
    reference.start(intervalMs);
    return WaitUntil([&ticked, ticks] { return ticked >= ticks; });
}
