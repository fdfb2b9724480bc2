// Lessons opened as a user opens them: a double click on the lesson's name in the real lesson
// window, its text box at the window's own size. The box shows the lesson's start at once and
// lays out the rest a piece at a time while the window goes on answering; the time is until the
// whole lesson is laid out. Goal: each within a second in a Release build. Beside those of ordinary
// text, the simplest Qt program that shows the same characters: a text box of the same size given
// them as plain text. (Given one word of 300,000 "=", such a box takes half a minute, and 2 MB of
// one word far longer; given \fs600's letters at their size, it never finishes.)
//
//   build-bench/bench/bench_lessons --benchmark_repetitions=5
//                                   --benchmark_enable_random_interleaving=true
//
// The counters: shown_ms, from the double click to the box's first paint; step_ms, the longest
// the window went without answering after that; the document's height in pixels, its blocks, and
// the type size the first letter came out in (a lesson too tall for Qt's layout comes in smaller
// type).
#include "bench_support.h"
#include "platform/program_folder.h"
#include "tools/practice/frm_lessons.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

namespace {

struct Lesson {
    const char* name;
    QByteArray rtf;
    QString text;           // the characters, for the plain text box
    bool reference = false; // whether a plain text box shows them in reasonable time
};

// `bytes` of RTF: `unit` as often as fits, after `head`; `text` as often is what it shows.
Lesson Made(const char* name, const QByteArray& head, const QByteArray& unit, const QString& text,
            qsizetype bytes, bool reference = false) {
    const qsizetype count = std::max<qsizetype>(1, bytes / unit.size());
    return {name, "{\\rtf1" + head + " " + unit.repeated(count) + "}", text.repeated(count),
            reference};
}

const std::vector<Lesson>& Lessons() {
    static const std::vector<Lesson> lessons = [] {
        const QByteArray tab = "e|---3---5---7---|---3---5---7---|---3---5---7---|";
        std::vector<Lesson> all = {
            Made("fs600_37400_x", "\\fs600", "x", "x", 37400),
            Made("equals_300000", "", "=", "=", 300000),
            Made("words_2MB", "", "letters of a lesson ", "letters of a lesson ", 2'000'000, true),
            Made("one_word_2MB", "", "lesson", "lesson", 2'000'000),
            {"marks_100000", "{\\rtf1 a" + QByteArray("\\u769?").repeated(100'000) + "}",
             "a" + QString(100'000, u'\u0301'), true},
            // Beyond the goal's cases: a tablature lesson of 2 MB in lines of their own, and
            // 2 MB of one-letter paragraphs, where Qt's cost for each paragraph is what counts.
            Made("tab_lines_2MB", "", tab + "\\par ", QString::fromLatin1(tab + "\n"), 2'000'000,
                 true),
            Made("paragraphs_2MB", "", "a\\par ", "a\n", 2'000'000, true),
        };
        return all;
    }();
    return lessons;
}

// The lesson window over a program folder whose lessons folder holds the lessons above.
struct Viewer {
    QTemporaryDir dir;
    std::unique_ptr<frmLessons> window;
    Viewer() {
        const std::filesystem::path root = dir.path().toStdString();
        std::filesystem::create_directories(root / "lessons");
        for (const Lesson& lesson : Lessons())
            std::ofstream(root / "lessons" / (std::string(lesson.name) + ".rtf"), std::ios::binary)
                << lesson.rtf.toStdString();
        SetProgramFolder(root);
        window = std::make_unique<frmLessons>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            std::fprintf(stderr, "bench_lessons: the lesson window was not shown\n");
    }
    // Made once, and closed with the application: a window must not outlive it.
    static Viewer& Get() {
        static std::unique_ptr<Viewer> viewer;
        if (!viewer) {
            viewer = std::make_unique<Viewer>();
            qAddPostRoutine([] { viewer.reset(); });
        }
        return *viewer;
    }
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs the event loop until the box has laid out its whole text and keeps it so a moment later
// (a scroll bar that appears lays it out again). Returns when it was laid out, and the longest
// step of the loop in milliseconds.
std::pair<Clock::time_point, double> FinishLayout(QTextEdit& box) {
    double longest = 0;
    const auto laidOut = [&] { return box.document()->lastBlock().layout()->lineCount() > 0; };
    const auto step = [&] {
        const auto start = Clock::now();
        QCoreApplication::processEvents();
        longest = std::max(longest, Ms(Clock::now() - start));
    };
    for (;;) {
        while (!laidOut())
            step();
        const auto done = Clock::now();
        while (Clock::now() < done + std::chrono::milliseconds(50) && laidOut())
            step();
        if (laidOut())
            return {done, longest};
    }
}

// Times one opening: `open` shows the text; then the rest of the layout.
template <typename Open> void Time(benchmark::State& state, QTextEdit& box, Open open) {
    const auto start = Clock::now();
    open();
    box.viewport()->repaint();
    const auto shown = Clock::now();
    const auto [done, step] = FinishLayout(box);
    state.SetIterationTime(std::chrono::duration<double>(done - start).count());
    state.counters["shown_ms"] = Ms(shown - start);
    state.counters["step_ms"] = step;
}

void Report(benchmark::State& state, QTextEdit& box) {
    QTextCursor c(box.document());
    c.setPosition(1);
    state.counters["height"] = box.document()->documentLayout()->documentSize().height();
    state.counters["blocks"] = box.document()->blockCount();
    state.counters["points"] = c.charFormat().fontPointSize();
}

void BM_OpenLesson(benchmark::State& state, const Lesson* lesson) {
    frmLessons& w = *Viewer::Get().window;
    QListWidget& list = *w.lstLessonsWidget;
    const QList<QListWidgetItem*> items =
        list.findItems(QString(lesson->name) + ".rtf", Qt::MatchExactly);
    if (items.size() != 1) {
        state.SkipWithError("the lesson is not listed");
        return;
    }
    for (auto _ : state) {
        w.txtLesson->setPlainText("");
        FinishLayout(*w.txtLesson);
        QTest::mouseClick(w.statusPanel, Qt::LeftButton); // the selector
        const QPoint at = list.visualItemRect(items[0]).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        Time(state, *w.txtLesson,
             [&] { QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at); });
    }
    Report(state, *w.txtLesson);
}

// The reference: a text box of the lesson box's size given the lesson's characters.
void BM_PlainTextBox(benchmark::State& state, const Lesson* lesson) {
    QTextEdit box;
    box.resize(Viewer::Get().window->txtLesson->size());
    box.show();
    for (auto _ : state) {
        box.setPlainText("");
        FinishLayout(box);
        Time(state, box, [&] { box.setPlainText(lesson->text); });
    }
    Report(state, box);
}

const bool registered = [] {
    for (const Lesson& lesson : Lessons()) {
        benchmark::RegisterBenchmark((std::string("BM_OpenLesson/") + lesson.name).c_str(),
                                     BM_OpenLesson, &lesson)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        if (lesson.reference)
            benchmark::RegisterBenchmark((std::string("BM_PlainTextBox/") + lesson.name).c_str(),
                                         BM_PlainTextBox, &lesson)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
