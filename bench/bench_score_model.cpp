// The largest document: 1023 staves of 8 tracks, every note cell filled with a short fret.
#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

void CellCounters(benchmark::State& state, const ScoreDocument& doc) {
    const double cells = double(doc.NoteGrid.ColumnCount()) * doc.NoteGrid.RowCount();
    state.counters["bytes_per_cell"] = double(doc.NoteGrid.CellBytes()) / cells;
    state.counters["grid_MB"] = double(doc.NoteGrid.CellBytes()) / (1024.0 * 1024.0);
}

// A staff appended to and cut from the largest document (one of each per iteration).
void BM_ResizeScoreArrays(benchmark::State& state) {
    ScoreDocument doc = LargestDocument();
    doc.TotalStaves = LargestStaves - 1;
    doc.ResizeScoreArrays((LargestStaves - 1) * 32, LargestTracks * 6);
    for (auto _ : state) {
        doc.ResizeScoreArrays(LargestStaves * 32, LargestTracks * 6);
        doc.ResizeScoreArrays((LargestStaves - 1) * 32, LargestTracks * 6);
        benchmark::DoNotOptimize(doc.NoteGrid.View(0, 0));
    }
    CellCounters(state, doc);
}
BENCHMARK(BM_ResizeScoreArrays)->Unit(benchmark::kMillisecond);

// Insert Note On All Tracks at column 0: every column of one grid moves right by one.
void BM_ShiftOneColumnOneGrid(benchmark::State& state) {
    ScoreDocument doc = LargestDocument();
    for (auto _ : state) {
        doc.NoteGrid.MoveColumns(0, doc.FileDataXSize, 1);
        benchmark::ClobberMemory();
    }
    CellCounters(state, doc);
}
BENCHMARK(BM_ShiftOneColumnOneGrid)->Unit(benchmark::kMicrosecond);

// The same insert as the edit makes it: both grids and the bar marks.
void BM_ShiftOneColumnWholeDocument(benchmark::State& state) {
    ScoreDocument doc = LargestDocument();
    for (auto _ : state) {
        doc.NoteGrid.MoveColumns(0, doc.FileDataXSize, 1);
        doc.TechniqueGrid.MoveColumns(0, doc.FileDataXSize, 1);
        doc.BarMarks.MoveRange(0, doc.FileDataXSize, 1);
        benchmark::ClobberMemory();
    }
    CellCounters(state, doc);
}
BENCHMARK(BM_ShiftOneColumnWholeDocument)->Unit(benchmark::kMicrosecond);

// Insert on the current track only: six rows of every column move.
void BM_ShiftOneColumnOneTrack(benchmark::State& state) {
    ScoreDocument doc = LargestDocument();
    for (auto _ : state) {
        doc.NoteGrid.MoveColumns(0, doc.FileDataXSize, 1, 12, 6);
        doc.TechniqueGrid.MoveColumns(0, doc.FileDataXSize, 1, 12, 6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShiftOneColumnOneTrack)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
