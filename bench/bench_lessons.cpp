// Lessons opened as a user opens them: a double click on the lesson's name in the real lesson
// window, its text box at the window's own size. The box shows the lesson's start at once and
// reads and lays out the rest a piece at a time while the window goes on answering; the time is
// until the whole lesson is laid out. Goals in a Release build: the start shown within 0.3 s, no
// wait for an answer longer than 0.2 s, the whole within a second per MB. Beside those of ordinary
// text, the simplest Qt program that shows the same characters: a text box of the same size given
// them as plain text. (Given one word of 300,000 "=", such a box takes half a minute, and 2 MB of
// one word far longer; given \fs600's letters at their size, it never finishes.)
//
//   build-bench/bench/bench_lessons --benchmark_repetitions=5
//                                   --benchmark_enable_random_interleaving=true
//
// The counters: shown_ms, from the double click to the box's first paint of the lesson; step_ms,
// the longest the window went without answering from the double click on; ms_per_MB, the whole
// reading for each MB of the file; the document's height in pixels, its blocks, and
// the type size the first letter came out in (a lesson too tall for Qt's layout comes in smaller
// type).
#include "bench_support.h"
#include "platform/lesson_layout.h"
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
    std::string name;
    QByteArray rtf;
    QString text;           // the characters, for the plain text box
    bool reference = false; // whether a plain text box shows them in reasonable time
};

// `bytes` of RTF: `unit` as often as fits, after `head`; `text` as often is what it shows.
Lesson Made(std::string name, const QByteArray& head, const QByteArray& unit, const QString& text,
            qsizetype bytes, bool reference = false) {
    const qsizetype count = std::max<qsizetype>(1, bytes / unit.size());
    return {std::move(name), "{\\rtf1" + head + " " + unit.repeated(count) + "}",
            text.repeated(count), reference};
}

// A font table of `count` names that no machine has, each used for one letter.
Lesson Fonts(int count) {
    QByteArray table = "{\\fonttbl", body;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        table += "{\\f" + n + " F" + n + ";}";
        body += "\\f" + n + " x";
    }
    return {"fonts_" + std::to_string(count), "{\\rtf1" + table + "}" + body + "}",
            QString(count, u'x')};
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
            Fonts(10'000),
            Fonts(50'000),
            Made("tab_lines_10MB", "", tab + "\\par ", QString::fromLatin1(tab + "\n"), 10'000'000),
            Made("words_10MB", "", "letters of a lesson ", "letters of a lesson ", 10'000'000),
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
            std::ofstream(root / "lessons" / (lesson.name + ".rtf"), std::ios::binary)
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

// Runs the event loop until the box has read and laid out its whole text and keeps it so a
// moment later (a scroll bar that appears lays it out again). Returns when it was laid out, the
// longest step of the loop in milliseconds, and when the box first painted a text.
struct Finished {
    Clock::time_point done, shown;
    double longest = 0;
};
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QTextEdit& box) : box_(box) { box.viewport()->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && box_.document()->characterCount() > 1)
            painted = true;
        return false;
    }

private:
    QTextEdit& box_;
};
Finished FinishLayout(QTextEdit& box, double longest = 0) {
    Finished f{{}, {}, longest};
    PaintWatch watch(box);
    bool shown = false;
    const auto laidOut = [&] {
        return !ReadingRtf(box) && box.document()->lastBlock().layout()->lineCount() > 0;
    };
    const auto step = [&] {
        const auto start = Clock::now();
        QCoreApplication::processEvents();
        const auto end = Clock::now();
        f.longest = std::max(f.longest, Ms(end - start));
        if (watch.painted && !shown) {
            shown = true;
            f.shown = end;
        }
    };
    for (;;) {
        while (!laidOut())
            step();
        f.done = Clock::now();
        while (Clock::now() < f.done + std::chrono::milliseconds(50) && laidOut())
            step();
        if (laidOut()) {
            if (!shown)
                f.shown = f.done;
            return f;
        }
    }
}

// Times one opening: `open` starts showing the text, which counts as one step of the loop.
template <typename Open>
void Time(benchmark::State& state, QTextEdit& box, qsizetype bytes, Open open) {
    const auto start = Clock::now();
    open();
    const Finished f = FinishLayout(box, Ms(Clock::now() - start));
    const double whole = std::chrono::duration<double>(f.done - start).count();
    state.SetIterationTime(whole);
    state.counters["shown_ms"] = Ms(f.shown - start);
    state.counters["step_ms"] = f.longest;
    state.counters["ms_per_MB"] = whole * 1000 / (bytes / 1e6);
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
        list.findItems(QString::fromStdString(lesson->name) + ".rtf", Qt::MatchExactly);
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
        Time(state, *w.txtLesson, lesson->rtf.size(),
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
        Time(state, box, lesson->rtf.size(), [&] { box.setPlainText(lesson->text); });
    }
    Report(state, box);
}

const bool registered = [] {
    for (const Lesson& lesson : Lessons()) {
        benchmark::RegisterBenchmark(("BM_OpenLesson/" + lesson.name).c_str(), BM_OpenLesson,
                                     &lesson)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        if (lesson.reference)
            benchmark::RegisterBenchmark(("BM_PlainTextBox/" + lesson.name).c_str(),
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
