// The MIDI file export (all 8 tracks queued) and the text export of the largest document: 1023
// staves of 8 tracks with every note cell filled. Goal: under 100 ms each.
#include "document/ascii_export.h"
#include "document/score_model.h"
#include "sound/midi_export.h"
#include "sound/midi_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Staves = ScoreDocument::MaxStaves;
constexpr int Tracks = 8;

const ScoreDocument& Largest() {
    static ScoreDocument doc = [] {
        ScoreDocument d;
        d.ResetToNewDocument();
        d.TotalStaves = Staves;
        d.TotalTracks = Tracks;
        d.TrackIsInstrument.Redim(Tracks + 1);
        d.TrackTuning.Redim(Tracks * 6 + 1);
        d.ResizeScoreArrays(Staves * 32, Tracks * 6);
        for (int t = 1; t < Tracks; ++t) {
            d.TrackNames.append("Track");
            d.TrackVolumes.append("127");
            d.TrackInstruments.append("24");
        }
        for (int t = 0; t < Tracks; ++t)
            d.TrackIsInstrument.Set(t, true);
        for (int r = 0; r < Tracks * 6; ++r)
            d.TrackTuning.Set(r, 13);
        for (int c = 0; c < d.FileDataXSize; ++c) {
            for (int r = 0; r < d.FileDataYSize; ++r) {
                d.NoteGrid.Set(c, r, std::to_string((c + r) % 25));
                if (c % 4 == 0)
                    d.TechniqueGrid.Set(c, r, "b1.5");
            }
            if (c % 8 == 0)
                d.BarMarks.Set(c, ".");
        }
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
