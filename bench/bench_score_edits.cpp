// Inserting at the start of the largest document: 1023 staves of 8 tracks, every cell but the
// last staff's filled, so that every column of the document moves.
#include "bench_support.h"
#include "document/clip.h"
#include "document/score_edits.h"

#include <benchmark/benchmark.h>

namespace {

// Every staff but the last filled, the cursor at the start.
ScoreDocument Largest() {
    ScoreDocument doc = LargestDocument((LargestStaves - 1) * 32);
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
