#pragma once
// What the timing benchmarks share: a MIDI device that notes when each message goes out, and the
// lateness report of a run of ticks against their ideal times t0 + k * interval.
#include "sound/midi_output.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <sys/prctl.h>

namespace timing {
using Clock = std::chrono::steady_clock;

// Notes the time of every message, or of the note-ons with a velocity only.
class TimedProvider : public MidiDeviceProvider {
public:
    enum Kind { AllMessages, NoteOns };
    TimedProvider(std::vector<Clock::time_point>& log, Kind kind) : log_(log), kind_(kind) {}
    std::vector<MidiDeviceInfo> Devices() override { return {{"Timed", 0}}; }
    std::unique_ptr<MidiDevice> Open(int) override {
        struct Device : MidiDevice {
            std::vector<Clock::time_point>& log;
            Kind kind;
            Device(std::vector<Clock::time_point>& l, Kind k) : log(l), kind(k) {}
            bool Send(uint8_t status, uint8_t, uint8_t velocity) override {
                if (kind == AllMessages || ((status & 0xF0) == 0x90 && velocity > 0))
                    log.push_back(Clock::now());
                return true;
            }
        };
        return std::make_unique<Device>(log_, kind_);
    }

private:
    std::vector<Clock::time_point>& log_;
    Kind kind_;
};

// Lateness of tick k (1-based) against t0 + k * interval, in microseconds.
inline void Report(benchmark::State& state, Clock::time_point t0,
                   std::chrono::microseconds interval,
                   const std::vector<Clock::time_point>& ticks) {
    if (ticks.empty()) {
        state.SkipWithError("no ticks");
        return;
    }
    std::vector<double> late;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const auto ideal = t0 + long(k + 1) * interval;
        late.push_back(std::chrono::duration<double, std::micro>(ticks[k] - ideal).count());
    }
    // Drift: how far the last hundred ticks sit behind the first hundred (medians), so one stall
    // at the end does not read as drift.
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const std::size_t span = std::min<std::size_t>(100, late.size());
    const double drift = median({late.end() - long(span), late.end()}) -
                         median({late.begin(), late.begin() + long(span)});
    std::sort(late.begin(), late.end());
    auto at = [&](double q) { return late[std::size_t(q * double(late.size() - 1))]; };
    state.counters["ticks"] = double(late.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = late.back();
    state.counters["drift_us"] = drift;
}

// QF_BENCH_TICKS (at least 10) in place of a run's usual number of ticks.
inline int TicksOr(int usual) {
    if (const char* n = std::getenv("QF_BENCH_TICKS"))
        return std::max(10, std::atoi(n));
    return usual;
}
// The calling thread's sleeps end as close to their deadlines as the kernel allows.
inline void LeastTimerSlack() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

// n wake-ups of a bare sleep_until loop at the period, reported: this machine's limit.
inline void BareSleepUntil(benchmark::State& state, int n, std::chrono::microseconds interval) {
    std::vector<Clock::time_point> woke;
    woke.reserve(std::size_t(n));
    const auto t0 = Clock::now();
    for (int k = 1; k <= n; ++k) {
        std::this_thread::sleep_until(t0 + k * interval);
        woke.push_back(Clock::now());
    }
    Report(state, t0, interval, woke);
}
} // namespace timing
