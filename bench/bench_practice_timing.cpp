// How close to their schedules the metronome (1920 clicks a minute, 31 ms) and the drum machine
// (1200 steps a minute, 50 ms) sound, through their real window timers into a device that notes
// the time of every note-on. Click k is compared with its ideal time t0 + k * interval; beside
// them, a bare sleep_until loop at each period shows this machine's limit. Counters are in
// microseconds. Run by hand: 2,000 clicks each take about five minutes in all; QF_BENCH_TICKS
// shortens every run.
#include "sound/midi_output.h"
#include "timing_support.h"
#include "tools/practice/drift_free_timers.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/metronome.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
using namespace timing;

int Ticks() {
    return TicksOr(2000);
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
        MidiOutput midi(std::make_unique<TimedProvider>(sent, TimedProvider::NoteOns));
        midi.MidiOpen(0);
        DriftFreeTimers timers;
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
        MidiOutput midi(std::make_unique<TimedProvider>(sent, TimedProvider::NoteOns));
        midi.MidiOpen(0);
        DriftFreeTimers timers;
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
        LeastTimerSlack();
        BareSleepUntil(state, Ticks(), interval);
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
