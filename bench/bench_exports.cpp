// The MIDI file export (all 8 tracks queued) and the text export of the largest document: 1023
// staves of 8 tracks with every note cell filled. Goal: under 100 ms each.
#include "bench_support.h"
#include "document/ascii_export.h"
#include "sound/midi_export.h"
#include "sound/midi_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const ScoreDocument& Largest() {
    static ScoreDocument doc = [] {
        ScoreDocument d = LargestDocument();
        NameEveryTrack(d);
        for (int t = 0; t < LargestTracks; ++t)
            d.TrackIsInstrument.Set(t, true);
        return d;
    }();
    return doc;
}

void BM_MidiExport(benchmark::State& state) {
    const ScoreDocument& doc = Largest();
    const QStringList queue = {"0", "1", "2", "3", "4", "5", "6", "7"};
    for (auto _ : state) {
        MIDIFile file;
        file.RunAction(MIDIFile::ActNewFile);
        file.SetProperty(MIDIFile::PropTempo, 125.0);
        MidiExport::AddTracks(file, doc, queue, state.range(0) != 0);
        file.RunAction(MIDIFile::ActCloseTrack);
        benchmark::DoNotOptimize(file.Bytes());
    }
}
BENCHMARK(BM_MidiExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextExport(benchmark::State& state) {
    const ScoreDocument& doc = Largest();
    const AsciiExport::HeaderTexts header{"15/12/2026", "E A D G B E", "Guitar"};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            AsciiExport::FileBytes(AsciiExport::BoxText(AsciiExport::Lines(doc, header))));
}
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
