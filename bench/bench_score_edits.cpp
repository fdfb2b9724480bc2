// Inserting at the start of the largest document: 1023 staves of 8 tracks, every cell but the
// last staff's filled, so that every column of the document moves. Argument 1 puts one cell
// longer than a short cell holds at the document's far end; goal: no slower than 1.5 times
// argument 0. The first shift after the document is made is done before the timing, so that the
// means are those of the edits that follow it; bench_cold_open measures the first one.
#include "bench_support.h"
#include "document/clip.h"
#include "document/score_edits.h"

#include <benchmark/benchmark.h>

namespace {

// Every staff but the last filled, the cursor at the start.
ScoreDocument Largest(const benchmark::State& state) {
    ScoreDocument doc = LargestDocument((LargestStaves - 1) * 32);
    if (state.range(0) != 0)
        doc.TechniqueGrid.Set((LargestStaves - 1) * 32 - 1, 3, "a long technique");
    doc.CurrentStaff = 1;
    doc.CurrentNoteNumber = 0;
    InsertColumn(doc, true);
    RemoveColumn(doc, true);
    return doc;
}

// One column on all tracks at the start; the remove that undoes it is not timed.
void BM_InsertColumnOnAllTracks(benchmark::State& state) {
    ScoreDocument doc = Largest(state);
    for (auto _ : state) {
        if (!InsertColumn(doc, true))
            state.SkipWithError("insert refused");
        state.PauseTiming();
        RemoveColumn(doc, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertColumnOnAllTracks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One column removed on all tracks at the start; the insert that undoes it is not timed.
void BM_RemoveColumnOnAllTracks(benchmark::State& state) {
    ScoreDocument doc = Largest(state);
    for (auto _ : state) {
        RemoveColumn(doc, true);
        state.PauseTiming();
        InsertColumn(doc, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveColumnOnAllTracks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Eight copied columns pasted on all tracks at the start; the removes are not timed.
void BM_PasteEightColumns(benchmark::State& state) {
    ScoreDocument doc = Largest(state);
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
BENCHMARK(BM_PasteEightColumns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
