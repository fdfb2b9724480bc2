// The send path to the built-in synthesizer: one short message, and one AllNotesOff (32
// messages). Goal: under 50 µs per message.
#include "sound/system_midi.h"

#include <benchmark/benchmark.h>

namespace {
struct Rig {
    SystemMidiProvider* system;
    MidiOutput out;
    Rig()
        : Rig(std::make_unique<SystemMidiProvider>(
              SystemMidiOptions{.audio = false, .ports = false})) {}
    explicit Rig(std::unique_ptr<SystemMidiProvider> p) : system(p.get()), out(std::move(p)) {
        out.MidiOpen(0);
    }
    // The synthesizer takes the events in when it renders, as its audio driver does every
    // period; without that its event queue fills up.
    void RenderPeriod() {
        float left[1024], right[1024];
        system->Synth()->Render(left, right, 1024);
    }
};

Rig& SynthRig() {
    static Rig rig;
    return rig;
}

void BM_SendShortMessageToSynth(benchmark::State& state) {
    Rig& rig = SynthRig();
    int note = 40;
    for (auto _ : state) {
        rig.out.NoteOn(InstrumentChannel, note, 100);
        rig.out.NoteOff(InstrumentChannel, note);
        if (++note == 80) {
            note = 40;
            state.PauseTiming();
            rig.RenderPeriod();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SendShortMessageToSynth);

void BM_AllNotesOffToSynth(benchmark::State& state) {
    Rig& rig = SynthRig();
    for (auto _ : state) {
        rig.out.AllNotesOff();
        state.PauseTiming();
        rig.RenderPeriod();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_AllNotesOffToSynth);
} // namespace

BENCHMARK_MAIN();
