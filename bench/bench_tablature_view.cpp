// The full redraw of a screen of tablature: five staves of a 1004 x 500 view, every cell holding
// a fret and a technique, a bar mark every fourth column. Beside it, one plain fill of an image of
// the same size, the floor that any redraw of the area pays.
#include "bench_support.h"
#include "document/score_model.h"
#include "platform/picture_box.h"
#include "view/sprite_sheet.h"
#include "view/tablature_view.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
constexpr int Width = 1004, Height = 500;

ScoreDocument FullScreen() {
    ScoreDocument doc;
    FillStaves(doc, 5);
    return doc;
}

void BM_RefreshDrawing(benchmark::State& state) {
    PictureBox picDocument, picStandardNotation, picSource;
    picDocument.resize(Width, Height);
    picDocument.SetBackColor(0xF2FEFF);
    picStandardNotation.resize(Width + 27, 168);
    picStandardNotation.SetBackColor(0xFFFFFF);
    picSource.SetPicture(Sprite::PaintSpriteSheet());
    ViewSurfaces surfaces;
    surfaces.picDocument = &picDocument;
    surfaces.picStandardNotation = &picStandardNotation;
    surfaces.picSource = &picSource;
    const ScoreDocument doc = FullScreen();
    TablatureView view;
    for (auto _ : state) {
        view.refreshdrawing(doc, surfaces);
        benchmark::DoNotOptimize(picDocument.Image().constBits());
    }
}
BENCHMARK(BM_RefreshDrawing)->Unit(benchmark::kMicrosecond);

void BM_PlainFill(benchmark::State& state) {
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(qRgb(255, 254, 242));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
