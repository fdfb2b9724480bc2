// A typed fret: key press to stored cell, drawn glyph and sent preview. Once through note entry
// alone (the window's full redraw left out), once through the main window with its redraw.
// Goals: under 0.2 ms and under 3 ms.
#include "bench_support.h"
#include "document/score_model.h"
#include "editor/note_entry.h"
#include "platform/picture_box.h"
#include "platform/settings.h"
#include "shell/frm_main.h"
#include "sound/midi_output.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
struct QuietView : NoteEntryView {
    PictureBox* picture;
    const PictureBox* sheet;
    void MoveCursor(const QString&) override {}
    void refreshdrawing() override {}
    void SetDebugLabel() override {}
    void RefreshDocument() override {}
    QRect CursorBox() const override { return {142, 145, 13, 10}; }
    QRect DocumentBox() const override { return {0, 38, 1004, 500}; }
    int HorizontalSpacing() const override { return 30; }
    PictureBox* DocumentPicture() override { return picture; }
    const PictureBox* SourcePicture() const override { return sheet; }
    void OpenRepeatPopup(QPoint) override {}
    void OpenBendPopup(QPoint) override {}
    void CloseBendPopup() override {}
    void PlaceBendCursor(QPoint) override {}
    void FocusDocument() override {}
};

// Eight tracks sounding in the all-tracks mode: the heaviest preview.
void EightTracks(ScoreDocument& doc) {
    doc.ResetToNewDocument();
    doc.TotalTracks = 8;
    doc.TrackIsInstrument.Redim(9);
    doc.ResizeScoreArrays(32, 48);
    for (int t = 0; t < 8; ++t) {
        doc.TrackIsInstrument.Set(t, t != 7);
        if (t > 0) {
            doc.TrackVolumes.append("100");
            doc.TrackInstruments.append("30");
        }
        for (int s = 0; s < 6; ++s) {
            doc.TrackTuning.Set(t * 6 + s, 13);
            doc.NoteGrid.Set(0, t * 6 + s, t == 7 ? "36" : "5");
        }
    }
    doc.PlayMode = 0;
}

void BM_KeyToCellGlyphAndPreview(benchmark::State& state) {
    ScoreDocument doc;
    EightTracks(doc);
    MidiOutput midi(std::make_unique<SinkProvider>());
    midi.MidiOpen(0);
    PictureBox picture, sheet;
    picture.resize(1004, 500);
    sheet.resize(657, 160);
    QuietView view;
    view.picture = &picture;
    view.sheet = &sheet;
    NoteEntry entry(doc, midi, view);
    int digit = 0;
    for (auto _ : state) {
        entry.picDocument_KeyDown('0' + digit, 0);
        digit = (digit + 1) % 10;
    }
    benchmark::DoNotOptimize(doc.NoteGrid.View(0, 0));
}
BENCHMARK(BM_KeyToCellGlyphAndPreview)->Unit(benchmark::kMicrosecond);

void BM_KeyThroughTheMainWindow(benchmark::State& state) {
    SaveSetting("Registration", "YesOrNo", "0");
    frmMain window(std::make_unique<SinkProvider>());
    window.resize(1004, 600);
    window.Form_Load({});
    EightTracks(window.doc);
    window.refreshdrawing();
    int digit = 0;
    for (auto _ : state) {
        window.picDocument_KeyDown('0' + digit, 0);
        digit = (digit + 1) % 10;
    }
}
BENCHMARK(BM_KeyThroughTheMainWindow)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A settings folder of the run's own: no start window, and no user's settings touched.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
