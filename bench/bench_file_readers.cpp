// Readers fed large or hostile files. Goals: a drum pattern whose first line is 0.38 MB of digits,
// or that runs on for tens of megabytes after its last line, opens in milliseconds. (The lessons
// are in bench_lessons.)
#include "bench_support.h"
#include "platform/numbers.h"
#include "platform/tool_timer.h"
#include "sound/midi_output.h"
#include "tools/practice/drum_pattern_file.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/practice_text.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace {

void BM_NumberOfALongLine(benchmark::State& state) {
    const QString line = QString(380000, u'1') + u'x';
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDecimal(QStringView(line)));
}
BENCHMARK(BM_NumberOfALongLine)->Unit(benchmark::kMillisecond);

// state.range(0): megabytes of extra lines after the pattern.
void BM_OpenDrumPatternWithTrailingLines(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath("big.qfd").toStdString();
    MidiOutput midi(std::make_unique<RecordingMidiProvider>());
    ManualTimerClock clock;
    DrumSequencer machine(midi, clock);
    {
        std::ofstream out(path, std::ios::binary);
        const QByteArray bytes = DrumPatternBytes(machine);
        out.write(bytes.constData(), bytes.size());
        const std::string extra(1 << 20, '\n');
        for (int i = 0; i < state.range(0); ++i)
            out << extra;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenDrumPattern(path, machine));
}
BENCHMARK(BM_OpenDrumPatternWithTrailingLines)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
