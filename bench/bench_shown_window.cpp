// The main window as the user sees it, shown on a real X display (run under
// `xvfb-run -a -s "-screen 0 1280x1024x24"`), at the real screen's size and at 1024 x 768: each
// timed step ends when the window's pictures are painted and the X server has taken the pixels.
//   - a typed fret: key press to drawn note (goal: median under 1.5 ms, p99 under 3 ms);
//   - the full redraw of a screen of staves, unchanged and with every staff changed;
//   - a scroll by one staff (goal: median under 1 ms), and the same by the scroll bar;
//   - Insert Note On All Tracks on the largest document (goal: under 3 ms);
// beside them the floor: one plain paint of a shown widget of the tablature view's size.
#include "bench_support.h"
#include "document/score_edits.h"
#include "platform/picture_box.h"
#include "platform/settings.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"
#include "sound/midi_output.h"
#include "view/tablature_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Counts the paints that reach one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QWidget* widget_;
};

// A round trip to the X server: every request sent before it (the painted pixels) is done.
void SyncWithServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Runs the event loop until `counter` has seen a paint since `before` and nothing is left to
// paint, then waits for the server.
bool ShownNow(const PaintCounter& counter, int before) {
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (counter.count == before) {
        QCoreApplication::processEvents();
        if (Clock::now() > deadline)
            return false;
    }
    QCoreApplication::processEvents();
    SyncWithServer();
    return true;
}

// Runs the event loop until what it has to paint is painted, and waits for the server.
void Settle() {
    for (int pass = 0; pass < 2; ++pass)
        QCoreApplication::processEvents();
    SyncWithServer();
}

// Median and 99th percentile of the timed steps, in microseconds.
void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, std::size_t(q * double(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

// One timed step: `step` runs, then the wait until `picture` is shown.
template <typename Step, typename Untimed>
void TimeShown(benchmark::State& state, QWidget* picture, Step step, Untimed untimed) {
    PaintCounter counter(picture);
    std::vector<double> micros;
    for (auto _ : state) {
        const int before = counter.count;
        const auto t0 = Clock::now();
        step();
        if (!ShownNow(counter, before)) {
            state.SkipWithError("the picture was never painted");
            break;
        }
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
        untimed();
    }
    Report(state, micros);
}

// One timed step that may paint nothing: `step` runs, then the event loop until nothing is left
// to do, then the wait for the server. Reports the paints of `picture` per step.
template <typename Step> void TimeSettled(benchmark::State& state, QWidget* picture, Step step) {
    PaintCounter counter(picture);
    std::vector<double> micros;
    const int before = counter.count;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        step();
        Settle();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
    }
    Report(state, micros);
    state.counters["paints_per_step"] =
        double(counter.count - before) / double(std::max<std::size_t>(1, micros.size()));
}

// Staves of the current track full, every string at tuning value 13.
void FillScreen(ScoreDocument& doc, int staves) {
    FillStaves(doc, staves);
    for (int s = 0; s < 6; ++s)
        doc.TrackTuning.Set(s, 13);
}

// The main window as the program shows it, at the size the benchmark's arguments give (width,
// height), its view full of staves and one more below them.
struct ShownMain {
    frmMain window{std::make_unique<SinkProvider>()};
    explicit ShownMain(const benchmark::State& state) {
        window.Form_Load({});
        window.resize(int(state.range(0)), int(state.range(1)));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "the main window was never exposed\n");
        window.Form_Resize();
        QCoreApplication::processEvents();
    }
    int ScreenStaves() const { return TablatureView::StavesThatFit(window.picDocument->height()); }
    void FillView() {
        FillScreen(window.doc, ScreenStaves() + 1);
        window.refreshdrawing();
        Settle();
    }
};

// At the real screen's size and at the size the benchmarks had before it, each step timed by
// hand.
void Shown(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({1280, 1024})->Args({1024, 768});
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// Each press types a fret into the cursor's cell, emptied and shown again between presses (a
// press that left the cell as it was would paint nothing).
void BM_KeyToDrawnNote(benchmark::State& state) {
    ShownMain shown(state);
    shown.FillView();
    ScoreDocument& doc = shown.window.doc;
    QWidget* picture = shown.window.picDocument;
    picture->setFocus();
    QCoreApplication::processEvents();
    int digit = 0;
    const auto emptyCell = [&] {
        doc.GetCurrentXPosition();
        doc.NoteGrid.Set(doc.FileXPosition,
                         ScoreDocument::RowOf(doc.CurrentTrack, doc.StringNumber), "");
        shown.window.refreshdrawing();
        Settle();
    };
    emptyCell();
    TimeShown(
        state, picture,
        [&] {
            QTest::keyClick(picture, Qt::Key(Qt::Key_0 + digit));
            digit = (digit + 1) % 10;
        },
        emptyCell);
}
BENCHMARK(BM_KeyToDrawnNote)->Apply(Shown);

// The full redraw of an unchanged screen: everything is drawn again, and nothing needs painting.
void BM_UnchangedRedrawShown(benchmark::State& state) {
    ShownMain shown(state);
    shown.FillView();
    TimeSettled(state, shown.window.picDocument, [&] { shown.window.refreshdrawing(); });
}
BENCHMARK(BM_UnchangedRedrawShown)->Apply(Shown);

// The view scrolled by one staff, down and up again in turn, and redrawn (goal: median under
// 1 ms): every staff on the screen moves, and one comes into view.
void BM_ScrollByOneStaffShown(benchmark::State& state) {
    ShownMain shown(state);
    shown.FillView();
    ScoreDocument& doc = shown.window.doc;
    TimeShown(
        state, shown.window.picDocument,
        [&] {
            doc.TopStaff = doc.TopStaff == 0 ? 1 : 0;
            shown.window.refreshdrawing();
        },
        [] {});
}
BENCHMARK(BM_ScrollByOneStaffShown)->Apply(Shown);

// The same scroll as the user makes it, by the scroll bar: the cursor's staff moves with the
// view, and the bar is painted at its new place too.
void BM_ScrollBarByOneStaffShown(benchmark::State& state) {
    ShownMain shown(state);
    shown.FillView();
    VbScrollBar& bar = *shown.window.VScroll1;
    const int top = bar.Value();
    TimeShown(
        state, shown.window.picDocument, [&] { bar.SetValue(bar.Value() == top ? top + 1 : top); },
        [] {});
}
BENCHMARK(BM_ScrollBarByOneStaffShown)->Apply(Shown);

// A full redraw in which every staff on the screen shows other notes than before (a jump by a
// screen of staves and back).
void BM_EveryStaffChangedShown(benchmark::State& state) {
    ShownMain shown(state);
    FillScreen(shown.window.doc, 2 * shown.ScreenStaves());
    shown.window.refreshdrawing();
    Settle();
    ScoreDocument& doc = shown.window.doc;
    const int screen = shown.ScreenStaves();
    TimeShown(
        state, shown.window.picDocument,
        [&] {
            doc.TopStaff = doc.TopStaff == 0 ? screen : 0;
            shown.window.refreshdrawing();
        },
        [] {});
}
BENCHMARK(BM_EveryStaffChangedShown)->Apply(Shown);

void BM_InsertNoteOnAllTracksShown(benchmark::State& state) {
    ShownMain shown(state);
    ScoreDocument& doc = shown.window.doc;
    doc = LargestDocument((LargestStaves - 1) * 32);
    NameEveryTrack(doc);
    doc.CurrentStaff = 1;
    doc.CurrentNoteNumber = 0;
    shown.window.refreshdrawing();
    QCoreApplication::processEvents();
    // The column is taken out again and the view shown as before, so that each insert changes it.
    TimeShown(
        state, shown.window.picDocument, [&] { shown.window.mnuEditInsertNoteOnAllTracks_Click(); },
        [&] {
            RemoveColumn(doc, true);
            shown.window.refreshdrawing();
            Settle();
        });
}
BENCHMARK(BM_InsertNoteOnAllTracksShown)->Apply(Shown);

// The floor: a shown widget of the tablature view's size that fills and paints its whole image.
class PlainPicture : public QWidget {
public:
    explicit PlainPicture(QSize size) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_ = QImage(size, QImage::Format_RGB32);
        resize(image_.size());
    }
    void Draw() {
        image_.fill(qRgb(255, 254, (++shade_ & 1) ? 242 : 240));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
    int shade_ = 0;
};

void BM_PlainShownPaint(benchmark::State& state) {
    QSize viewSize;
    {
        ShownMain shown(state);
        viewSize = shown.window.picDocument->size();
    }
    PlainPicture picture(viewSize);
    picture.show();
    if (!QTest::qWaitForWindowExposed(&picture))
        state.SkipWithError("never exposed");
    QCoreApplication::processEvents();
    TimeShown(
        state, &picture, [&] { picture.Draw(); }, [] {});
    state.counters["pixels"] = double(viewSize.width()) * viewSize.height();
}
BENCHMARK(BM_PlainShownPaint)->Apply(Shown);
} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "These benchmarks show windows: run them under xvfb-run -a.\n");
        return 1;
    }
    // A settings folder of the run's own: no start window, and no user's settings touched.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    SaveSetting("Registration", "YesOrNo", "0");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
