// How close to its schedule playback sends each column: a document of 2,016 columns at tempo
// 2000 with double time (15 ms a column) is played through the real timer into a device that
// notes the time of every message. Each tick's first message is compared with its ideal time
// t0 + k * interval. For comparison, at the same period: a bare sleep_until loop (this
// machine's limit), a loop that sleeps one interval per event, and one that polls every 10 ms.
// Counters are in microseconds. Run by hand; it takes
// about two minutes. QF_BENCH_TICKS shortens the comparison loops.
#include "document/score_model.h"
#include "sound/ctl_hi_pre_timer.h"
#include "sound/midi_output.h"
#include "sound/playback.h"
#include "timing_support.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {
using namespace timing;
using namespace std::chrono_literals;

constexpr int Staves = 63;
constexpr int Speed = 2000;

int ComparisonTicks() {
    return TicksOr(Staves * 32 + 1);
}

std::chrono::microseconds PlaybackInterval() {
    return std::chrono::milliseconds(Playback::IntervalFor(Speed, true));
}

void BM_Playback(benchmark::State& state) {
    for (auto _ : state) {
        ScoreDocument doc;
        doc.ResetToNewDocument();
        doc.flSpeed = Speed;
        doc.flBoost = true;
        doc.TotalStaves = Staves;
        doc.ResizeScoreArrays(Staves * 32, 6);
        for (int c = 0; c <= doc.FileDataXSize; ++c)
            doc.NoteGrid.Set(c, c % 6, std::to_string(c % 12));

        std::vector<Clock::time_point> sent;
        sent.reserve(std::size_t(doc.FileDataXSize + 1) * 8 + 64);
        MidiOutput midi(std::make_unique<TimedProvider>(sent, TimedProvider::AllMessages));
        midi.MidiOpen(0);
        ctlHiPreTimer timer;
        timer.ReadProperties({0, true, 0, QString(), false});
        HiPreTimerClock clock(timer);
        Playback playback(doc, midi, clock);

        std::vector<Clock::time_point> ticks;
        ticks.reserve(std::size_t(doc.FileDataXSize) + 2);
        QObject::connect(&timer, &ctlHiPreTimer::Timer, [&] {
            const std::size_t first = sent.size();
            playback.Tick();
            if (playback.IsPlaying() && sent.size() > first)
                ticks.push_back(sent[first]);
            if (!playback.IsPlaying())
                QCoreApplication::quit();
        });
        sent.clear();
        const auto t0 = Clock::now();
        playback.PlayAll();
        QCoreApplication::exec();
        Report(state, t0, PlaybackInterval(), ticks);
    }
}

void BM_BareSleepUntil(benchmark::State& state) {
    for (auto _ : state) {
        const int n = ComparisonTicks();
        const auto interval = PlaybackInterval();
        std::thread([&] {
            LeastTimerSlack();
            BareSleepUntil(state, n, interval);
        }).join();
    }
}

void BM_RelativeSleepPerEvent(benchmark::State& state) {
    for (auto _ : state) {
        const int n = ComparisonTicks();
        const auto interval = PlaybackInterval();
        std::vector<Clock::time_point> ticks;
        ticks.reserve(std::size_t(n));
        const auto t0 = Clock::now();
        for (int k = 1; k <= n; ++k) {
            std::this_thread::sleep_for(interval);
            ticks.push_back(Clock::now());
        }
        Report(state, t0, interval, ticks);
    }
}

void BM_Poll10ms(benchmark::State& state) {
    for (auto _ : state) {
        const int n = ComparisonTicks();
        const auto interval = PlaybackInterval();
        std::vector<Clock::time_point> ticks;
        ticks.reserve(std::size_t(n));
        const auto t0 = Clock::now();
        auto next = t0 + interval;
        while (int(ticks.size()) < n) {
            std::this_thread::sleep_for(10ms);
            for (auto now = Clock::now(); now >= next && int(ticks.size()) < n; next += interval)
                ticks.push_back(now);
        }
        Report(state, t0, interval, ticks);
    }
}
} // namespace

BENCHMARK(BM_Playback)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSleepUntil)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelativeSleepPerEvent)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Poll10ms)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
