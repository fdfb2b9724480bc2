// The largest document: 1023 staves of 8 tracks, every note cell filled with a short fret.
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
    for (int c = 0; c < doc.FileDataXSize; ++c) {
        for (int r = 0; r < doc.FileDataYSize; ++r) {
            doc.NoteGrid.Set(c, r, std::to_string((c + r) % 25));
            if (c % 4 == 0)
                doc.TechniqueGrid.Set(c, r, "b1.5");
        }
        if (c % 8 == 0)
            doc.BarMarks.Set(c, ".");
    }
    return doc;
}

void CellCounters(benchmark::State& state, const ScoreDocument& doc) {
    const double cells = double(doc.NoteGrid.ColumnCount()) * doc.NoteGrid.RowCount();
    state.counters["bytes_per_cell"] = double(doc.NoteGrid.CellBytes()) / cells;
    state.counters["grid_MB"] = double(doc.NoteGrid.CellBytes()) / (1024.0 * 1024.0);
}

// A staff appended to and cut from the largest document (one of each per iteration).
void BM_ResizeScoreArrays(benchmark::State& state) {
    ScoreDocument doc = Largest();
    doc.TotalStaves = Staves - 1;
    doc.ResizeScoreArrays((Staves - 1) * 32, Tracks * 6);
    for (auto _ : state) {
        doc.ResizeScoreArrays(Staves * 32, Tracks * 6);
        doc.ResizeScoreArrays((Staves - 1) * 32, Tracks * 6);
        benchmark::DoNotOptimize(doc.NoteGrid.View(0, 0));
    }
    CellCounters(state, doc);
}
BENCHMARK(BM_ResizeScoreArrays)->Unit(benchmark::kMillisecond);

// Insert Note On All Tracks at column 0: every column of one grid moves right by one.
void BM_ShiftOneColumnOneGrid(benchmark::State& state) {
    ScoreDocument doc = Largest();
    for (auto _ : state) {
        doc.NoteGrid.MoveColumns(0, doc.FileDataXSize, 1);
        benchmark::ClobberMemory();
    }
    CellCounters(state, doc);
}
BENCHMARK(BM_ShiftOneColumnOneGrid)->Unit(benchmark::kMicrosecond);

// The same insert as the edit makes it: both grids and the bar marks.
void BM_ShiftOneColumnWholeDocument(benchmark::State& state) {
    ScoreDocument doc = Largest();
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
    ScoreDocument doc = Largest();
    for (auto _ : state) {
        doc.NoteGrid.MoveColumns(0, doc.FileDataXSize, 1, 12, 6);
        doc.TechniqueGrid.MoveColumns(0, doc.FileDataXSize, 1, 12, 6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShiftOneColumnOneTrack)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
