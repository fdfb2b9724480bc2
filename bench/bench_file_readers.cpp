// Readers fed large or hostile files. Goals: a 50 KB lesson of thousands of formatting runs
// shows in its text box in well under a second; a drum pattern whose first line is 0.38 MB of
// digits, or that runs on for tens of megabytes after its last line, opens in milliseconds.
#include "bench_support.h"
#include "platform/numbers.h"
#include "platform/rich_text.h"
#include "platform/tool_timer.h"
#include "sound/midi_output.h"
#include "tools/practice/drum_pattern_file.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/practice_text.h"

#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextEdit>

#include <filesystem>
#include <fstream>

namespace {

// `runs` runs of alternating bold and italic text, about 12 bytes each.
QByteArray Lesson(int runs) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < runs; ++i) {
        rtf += i % 2 ? "{\\b run }" : "{\\i run }";
        if (i % 20 == 19)
            rtf += "\\par\r\n";
    }
    return rtf + "}";
}

// The lesson read into a shown text box of the lesson window's size and laid out there.
void ShowLesson(benchmark::State& state, const QByteArray& rtf) {
    QTextEdit box;
    box.resize(RtfDefaultBox);
    box.show();
    for (auto _ : state) {
        ReadRtf(rtf, box.document(), box.viewport()->size());
        benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
    }
    state.counters["bytes"] = double(rtf.size());
}

void BM_LessonInTheTextBox(benchmark::State& state) {
    ShowLesson(state, Lesson(int(state.range(0))));
}
BENCHMARK(BM_LessonInTheTextBox)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_LessonWithHugeSpacing(benchmark::State& state) {
    ShowLesson(state, "{\\rtf1\\sb200000000\\sa500000000 a\\par b}");
}
BENCHMARK(BM_LessonWithHugeSpacing)->Unit(benchmark::kMillisecond);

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
