// Readers fed large or hostile files. Goals: a 50 KB lesson of thousands of formatting runs
// shows in its text box in well under a second; lessons of one word of 300,000 characters, of
// 37,500 letters at \fs600 and of one paragraph of 16,000 runs with no blank each show within a
// second, near a plain text box given as many characters in ordinary words; a drum pattern whose
// first line is 0.38 MB of digits, or that runs on for tens of megabytes after its last line, opens
// in milliseconds.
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

void BM_LessonOfOneLongWord(benchmark::State& state) {
    ShowLesson(state, "{\\rtf1 " + QByteArray(state.range(0), '=') + "}");
}
BENCHMARK(BM_LessonOfOneLongWord)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_LessonOfHugeLetters(benchmark::State& state) {
    ShowLesson(state, "{\\rtf1\\fs600 " + QByteArray(state.range(0), 'x') + "}");
}
BENCHMARK(BM_LessonOfHugeLetters)->Arg(37500)->Unit(benchmark::kMillisecond);

// One paragraph of runs in two sizes with no blank between them: one word across all of them.
void BM_LessonOfOneParagraphOfRuns(benchmark::State& state) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < state.range(0); ++i)
        rtf += i % 2 ? "{\\fs20 run}" : "{\\fs28 run}";
    ShowLesson(state, rtf + "}");
}
BENCHMARK(BM_LessonOfOneParagraphOfRuns)->Arg(16000)->Unit(benchmark::kMillisecond);

// The reference: a plain Qt text box of the same size given that many characters as plain text
// in words of seven letters.
void BM_PlainTextBoxOfOrdinaryWords(benchmark::State& state) {
    QString text;
    while (text.size() < state.range(0))
        text += "letters ";
    QTextEdit box;
    box.resize(RtfDefaultBox);
    box.show();
    for (auto _ : state) {
        box.setPlainText(text);
        benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
    }
}
BENCHMARK(BM_PlainTextBoxOfOrdinaryWords)->Arg(300000)->Unit(benchmark::kMillisecond);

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
