#pragma once
// A timer that raises `Timer` on the user-interface thread at a fixed period in milliseconds,
// on time to well under a millisecond and without drift: its own thread sleeps to absolute
// deadlines (start + k * Interval) and posts one event per tick. Ticks are never merged; when a
// handler runs long, the waiting ticks run back to back. A tick posted before the timer stopped
// raises nothing, even when the timer was started again meanwhile.
#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// What the timer thread waits with. The real one is steady_clock; tests give one they move.
class TimerClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~TimerClock() = default;
    virtual time_point Now() = 0;
    // Waits until `deadline` or until `stopping` turns true (signalled through `wake`, under
    // `lock`). Returns false when stopping.
    virtual bool WaitUntil(time_point deadline, std::unique_lock<std::mutex>& lock,
                           std::condition_variable& wake, const bool& stopping) = 0;
};

TimerClock& SteadyTimerClock();

class ctlHiPreTimer : public QObject {
    Q_OBJECT
public:
    // The platform's range of periods, in milliseconds.
    static constexpr int MinPeriod = 1;
    static constexpr int MaxPeriod = 1000000;

    // The persisted properties, in the order they are read and written, with their defaults.
    struct StoredProperties {
        int Interval = 1000;
        bool Periodic = false;
        int Resolution = 10000;
        QString Tag;
        bool Enabled = false;
    };

    explicit ctlHiPreTimer(QObject* parent = nullptr, TimerClock& clock = SteadyTimerClock());
    ~ctlHiPreTimer() override;

    bool Enabled() const { return enabled_; }
    // true starts the timer (false stays stored when the start is refused: an interval outside
    // the platform's range); false stops it.
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    // 0 and negative store 1; a running timer restarts with a full new interval.
    void SetInterval(int ms);
    bool Periodic() const { return periodic_; }
    // Counts from the next start.
    void SetPeriodic(bool value) { periodic_ = value; }
    int Resolution() const { return resolution_; }
    // Clamped to the platform's range; counts from the next start.
    void SetResolution(int ms);
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // The first four are stored as they are, without clamping; Enabled goes through SetEnabled.
    void ReadProperties(const StoredProperties& stored);
    StoredProperties WriteProperties() const;

signals:
    void Timer();

protected:
    bool event(QEvent* e) override;

private:
    bool StartTimer();
    bool StopTimer();
    void Run(TimerClock::time_point start, std::chrono::milliseconds period, bool periodic,
             std::uint64_t generation);

    TimerClock& clock_;
    int interval_ = 1000;
    bool periodic_ = false;
    int resolution_ = 10000;
    QString tag_;
    bool enabled_ = false;

    // The generation of the running thread; a tick carrying an older one is dropped.
    std::uint64_t generation_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
