// How close to their schedules the metronome (1920 clicks a minute, 31 ms) and the drum machine
// (1200 steps a minute, 50 ms) sound, through their real window timers into a device that notes
// the time of every note-on. Click k is compared with its ideal time t0 + k * interval; beside
// them, a bare sleep_until loop at each period shows this machine's limit. Counters are in
// microseconds. Run by hand: 2,000 clicks each take about five minutes in all; QF_BENCH_TICKS
// shortens every run.
#include "sound/midi_output.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/metronome.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/prctl.h>

namespace {
using Clock = std::chrono::steady_clock;

int Ticks() {
    if (const char* n = std::getenv("QF_BENCH_TICKS"))
        return std::max(10, std::atoi(n));
    return 2000;
}

// Notes the time of every note-on with a velocity.
class TimedProvider : public MidiDeviceProvider {
public:
    explicit TimedProvider(std::vector<Clock::time_point>& log) : log_(log) {}
    std::vector<MidiDeviceInfo> Devices() override { return {{"Timed", 0}}; }
    std::unique_ptr<MidiDevice> Open(int) override {
        struct Device : MidiDevice {
            std::vector<Clock::time_point>& log;
            explicit Device(std::vector<Clock::time_point>& l) : log(l) {}
            bool Send(uint8_t status, uint8_t, uint8_t velocity) override {
                if ((status & 0xF0) == 0x90 && velocity > 0)
                    log.push_back(Clock::now());
                return true;
            }
        };
        return std::make_unique<Device>(log_);
    }

private:
    std::vector<Clock::time_point>& log_;
};

void Report(benchmark::State& state, Clock::time_point t0, std::chrono::milliseconds interval,
            const std::vector<Clock::time_point>& ticks) {
    if (ticks.empty()) {
        state.SkipWithError("no ticks");
        return;
    }
    std::vector<double> late;
    for (std::size_t k = 0; k < ticks.size(); ++k)
        late.push_back(
            std::chrono::duration<double, std::micro>(ticks[k] - (t0 + long(k + 1) * interval))
                .count());
    // Drift: the last hundred clicks' median lateness against the first hundred's, so that one
    // stall at the end does not read as drift.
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

// Runs the event loop until `done` says so, checking every few milliseconds.
template <typename Done> void RunUntil(Done done) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            QCoreApplication::quit();
    });
    poll.start(5);
    QCoreApplication::exec();
}

void BM_Metronome(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Clock::time_point> sent;
        sent.reserve(std::size_t(Ticks()) + 8);
        MidiOutput midi(std::make_unique<TimedProvider>(sent));
        midi.MidiOpen(0);
        WindowStepTimers timers;
        Metronome metronome(midi, timers);
        metronome.ClickRate = 1920;
        const int ticks = Ticks();
        const auto t0 = Clock::now();
        metronome.Start(0); // clicks until stopped
        RunUntil([&] { return int(sent.size()) >= ticks; });
        metronome.Stop();
        sent.resize(std::min<std::size_t>(sent.size(), std::size_t(ticks)));
        Report(state, t0, std::chrono::milliseconds(Metronome::IntervalFor(1920)), sent);
    }
}

void BM_DrumMachine(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Clock::time_point> sent;
        sent.reserve(std::size_t(Ticks()) + 8);
        MidiOutput midi(std::make_unique<TimedProvider>(sent));
        midi.MidiOpen(0);
        WindowStepTimers timers;
        DrumSequencer machine(midi, timers);
        for (int step = 0; step < StepsPerPattern; ++step)
            machine.SetCell(step, 0, true);
        machine.SetSpeed(DrumSpeedMax);
        const int ticks = Ticks();
        const auto t0 = Clock::now();
        machine.Play();
        RunUntil([&] { return int(sent.size()) >= ticks; });
        machine.Stop();
        sent.resize(std::min<std::size_t>(sent.size(), std::size_t(ticks)));
        Report(state, t0, std::chrono::milliseconds(DrumSequencer::IntervalFor(DrumSpeedMax)),
               sent);
    }
}

void BM_BareSleepUntil(benchmark::State& state) {
    const std::chrono::milliseconds interval(state.range(0));
    for (auto _ : state) {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        std::vector<Clock::time_point> woke;
        woke.reserve(std::size_t(Ticks()));
        const auto t0 = Clock::now();
        for (int k = 1; k <= Ticks(); ++k) {
            std::this_thread::sleep_until(t0 + k * interval);
            woke.push_back(Clock::now());
        }
        Report(state, t0, interval, woke);
    }
}
} // namespace

BENCHMARK(BM_Metronome)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BareSleepUntil)->Arg(31)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DrumMachine)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BareSleepUntil)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
