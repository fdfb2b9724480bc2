// The MIDI file export (all 8 tracks queued) and the text export of the largest document: 1023
// staves of 8 tracks with every note cell filled. Goal: under 100 ms each.
//
// And a small document whose repeats ask for far more than any song: an open repeat at column 0
// and "r15" on every second column of staves 51 to 100 (argument: the last of them), which would
// play for weeks. Goal: refused within a second, the process's peak memory (peak_rss_MB) near the
// document's own; the reference is writing one track of nearly a day of music (1023 staves played
// 16 times at 364 columns a minute: 23 hours 59 minutes), about the longest file the export writes.
#include "bench_support.h"
#include "document/ascii_export.h"
#include "sound/midi_export.h"
#include "sound/midi_file.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <sys/resource.h>

namespace {

const ScoreDocument& Largest() {
    static ScoreDocument doc = [] {
        ScoreDocument d = LargestDocument();
        NameEveryTrack(d);
        return d;
    }();
    return doc;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_MidiExport(benchmark::State& state) {
    const ScoreDocument& doc = Largest();
    const QStringList queue = {"0", "1", "2", "3", "4", "5", "6", "7"};
    QTemporaryDir dir;
    for (auto _ : state)
        if (!MidiExport::Export(doc, queue, state.range(0) != 0, dir.filePath("out.mid"))) {
            state.SkipWithError("export failed");
            break;
        }
}
BENCHMARK(BM_MidiExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// staves 51..lastStave (from 1) with "r15" on every second column, after an open repeat at 0.
ScoreDocument RepeatsDocument(int lastStave) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    while (doc.TotalStaves < lastStave)
        doc.AppendStaff();
    doc.BarMarks.Set(0, "r");
    for (int j = 50 * 32; j < lastStave * 32; j += 2)
        doc.BarMarks.Set(j, "r15");
    for (int j = 0; j < doc.FileDataXSize; j += 4)
        doc.NoteGrid.Set(j, j % 6, std::to_string(j % 20));
    return doc;
}

void BM_MidiExportOfEndlessRepeats(benchmark::State& state) {
    const ScoreDocument doc = RepeatsDocument(int(state.range(0)));
    QTemporaryDir dir;
    bool refused = false;
    for (auto _ : state)
        refused = !MidiExport::Export(doc, {"0"}, state.range(1) != 0, dir.filePath("out.mid"));
    state.counters["refused"] = refused;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_MidiExportOfEndlessRepeats)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1023, 0})
    ->Unit(benchmark::kMillisecond);

// The reference: one track of nearly a day of music, 523,761 columns, written.
void BM_MidiExportOfADay(benchmark::State& state) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.flSpeed = 364;
    while (doc.TotalStaves < ScoreDocument::MaxStaves)
        doc.AppendStaff();
    doc.BarMarks.Set(0, "r");
    doc.BarMarks.Set(doc.FileDataXSize - 1, "r15");
    for (int j = 0; j < doc.FileDataXSize; j += 4)
        doc.NoteGrid.Set(j, j % 6, std::to_string(j % 20));
    QTemporaryDir dir;
    const QString path = dir.filePath("out.mid");
    for (auto _ : state)
        if (!MidiExport::Export(doc, {"0"}, state.range(0) != 0, path)) {
            state.SkipWithError("export refused");
            break;
        }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_MidiExportOfADay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
