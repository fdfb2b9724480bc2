// The redraw that follows a key press over a full staff: the notation strip with its rhythm
// display and the virtual fretboard with a dot on every string. Goal: well under a millisecond.
#include "bench_support.h"
#include "document/score_model.h"
#include "platform/picture_box.h"
#include "view/fretboard.h"
#include "view/notation.h"
#include "view/sprite_sheet.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_NotationAndFretboard(benchmark::State& state) {
    PictureBox form, strip, view, sheet, neck;
    form.resize(1010, 260);
    strip.resize(745, 168);
    strip.SetBackColor(0xFFFFFF);
    view.resize(1004, 500);
    view.SetBackColor(0xF2FEFF);
    neck.resize(89, 465);
    neck.SetBackColor(0xF2FEFF);
    sheet.SetPicture(Sprite::PaintSpriteSheet());
    ScoreDocument doc;
    doc.ResetToNewDocument();
    static const char* const techniques[] = {"h", "s", "v", ".", "", "m"};
    for (int c = 0; c < 32; ++c)
        for (int n = 0; n < 6; ++n) {
            doc.NoteGrid.Set(c, n, std::to_string((c + 2 * n) % 20));
            doc.TechniqueGrid.Set(c, n, techniques[(c + n) % 6]);
        }
    NotationSurfaces s{&form, &strip, true, &view, &sheet, 30};
    FretboardLook look{520, 0x8000000F, 0xBD571A};
    for (auto _ : state) {
        DrawStandardNotation(doc, s);
        DrawFretBoard(neck, doc, look);
        benchmark::DoNotOptimize(strip.Image().constBits());
    }
}
BENCHMARK(BM_NotationAndFretboard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
