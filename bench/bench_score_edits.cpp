// Inserting at the start of the largest document: 1023 staves of 8 tracks, every cell but the
// last staff's filled, so that every column of the document moves.
#include "document/clip.h"
#include "document/score_edits.h"
#include "document/score_model.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Staves = ScoreDocument::MaxStaves;
constexpr int Tracks = 8;

ScoreDocument Largest() {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalStaves = Staves;
    doc.TotalTracks = Tracks;
    doc.TrackIsInstrument.Redim(Tracks + 1);
    doc.ResizeScoreArrays(Staves * 32, Tracks * 6);
    for (int c = 0; c < (Staves - 1) * 32; ++c) {
        for (int r = 0; r < doc.FileDataYSize; ++r) {
            doc.NoteGrid.Set(c, r, std::to_string((c + r) % 25));
            if (c % 4 == 0)
                doc.TechniqueGrid.Set(c, r, "b1.5");
        }
        if (c % 8 == 0)
            doc.BarMarks.Set(c, ".");
    }
    doc.CurrentStaff = 1;
    doc.CurrentNoteNumber = 0;
    return doc;
}

// One column on all tracks at the start; the remove that undoes it is not timed.
void BM_InsertColumnOnAllTracks(benchmark::State& state) {
    ScoreDocument doc = Largest();
    for (auto _ : state) {
        if (!InsertColumn(doc, true))
            state.SkipWithError("insert refused");
        state.PauseTiming();
        RemoveColumn(doc, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertColumnOnAllTracks)->Unit(benchmark::kMicrosecond);

// Eight copied columns pasted on all tracks at the start; the removes are not timed.
void BM_PasteEightColumns(benchmark::State& state) {
    ScoreDocument doc = Largest();
    CopyNextBeats(doc, 8);
    for (auto _ : state) {
        if (!PasteProcedure(doc, true))
            state.SkipWithError("paste refused");
        state.PauseTiming();
        for (int i = 0; i < 8; ++i)
            RemoveColumn(doc, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteEightColumns)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
