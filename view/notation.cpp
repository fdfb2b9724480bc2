#include "view/notation.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "platform/picture_box.h"
#include "platform/vb_color.h"
#include "view/note_heads.h"
#include "view/sprite_sheet.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t AppWorkspace = 0x8000000C;

bool ColumnEmpty(const ScoreDocument& doc, int col) {
    const int row0 = (doc.CurrentTrack - 1) * 6;
    for (int k = 0; k < 6; ++k)
        if (!doc.NoteGrid.View(col, row0 + k).empty())
            return false;
    return true;
}

bool RunEmpty(const ScoreDocument& doc, int from, int to) {
    for (int c = from; c <= to; ++c)
        if (!ColumnEmpty(doc, c))
            return false;
    return true;
}

int ColumnsOf(int value) {
    switch (value) {
    case 16:
        return 1;
    case 8:
        return 2;
    case 4:
        return 4;
    case 3:
        return 3;
    case 2:
        return 8;
    case 1:
        return 16;
    default:
        return 0;
    }
}

int TechniqueIndex(std::string_view code) {
    if (code.size() != 1)
        return -1;
    switch (code[0]) {
    case 'h':
        return Sprite::HammerOn;
    case 's':
        return Sprite::Slide;
    case 'v':
        return Sprite::Vibrato;
    case 'w':
        return Sprite::Whammy;
    case 'd':
        return Sprite::Dive;
    case 'f':
        return Sprite::FadeIn;
    case 't':
        return Sprite::Tapping;
    case 'r':
        return Sprite::RingArrow;
    case 'g':
        return Sprite::GhostG;
    case 'm':
        return Sprite::Harmonic;
    case 'l':
        return Sprite::Slap;
    case 'o':
        return Sprite::Pop;
    default:
        return -1;
    }
}

void Blt(PictureBox& to, int x, int y, const PictureBox& sheet, Sprite::Cell c, std::uint32_t rop) {
    to.BitBlt(x, y, c.w, c.h, sheet, c.x, c.y, rop);
}

void Stretch(PictureBox& to, int x, int y, int w, int h, const PictureBox& sheet, Sprite::Cell c,
             std::uint32_t rop) {
    to.StretchBlt(x, y, w, h, sheet, c.x, c.y, c.w, c.h, rop);
}

// The rows of the form that hold the ruler at `top`.
constexpr int RulerHeight = 6;

void DrawRuler(PictureBox& form, int hs, int top) {
    for (int i = 0; i < 32; ++i) {
        if (i % 4 == 0) {
            form.FillRect(hs * i + 31, top, 1, 6, Black);
            form.FillRect(hs * i + 33, top, 1, 6, White);
        } else {
            form.FillRect(hs * i + 30, top, 1, 6, AppWorkspace);
            form.FillRect(hs * i + 32, top, 1, 6, White);
        }
    }
}

// Whether the notation has a staff to draw: a nested scroll may pass through staff 0.
bool HasStaffToDraw(const ScoreDocument& doc) {
    return doc.CurrentStaff >= 1 && doc.CurrentStaff <= doc.TotalStaves && doc.CurrentTrack >= 1 &&
           doc.CurrentTrack <= doc.TotalTracks && doc.TrackIsInstrument.Get(doc.CurrentTrack - 1);
}

// A note's value looks at up to 15 columns after it, and stops at the grid's end.
constexpr int Columns = ScoreDocument::ColumnsPerStaff, Reach = Columns + 15;

// What the strip and the rhythm both depend on: the sheet, the column width, whether there is a
// staff and how far the grid reaches past it. Gives the staff's first column, or -1 for none.
int StaffKey(const ScoreDocument& doc, const NotationSurfaces& s, DrawnKey& key) {
    key.Number(std::int64_t(s.picSource->Generation()));
    key.Number(s.HorizontalSpacing);
    const bool drawn = HasStaffToDraw(doc);
    key.Flag(drawn);
    if (!drawn)
        return -1;
    const int column0 = (doc.CurrentStaff - 1) * Columns;
    key.Number(std::clamp(doc.FileDataXSize - column0, 0, Reach + 1));
    return column0;
}

// Everything the strip's pixels are drawn from.
void StripKey(const ScoreDocument& doc, const NotationSurfaces& s, DrawnKey& key) {
    const PictureBox& strip = *s.picStandardNotation;
    key.Clear();
    key.Number(strip.width());
    key.Number(strip.height());
    key.Number(VbColorRgb(strip.BackColor())); // a system colour may change
    key.Number(s.picDocument->width());
    const int column0 = StaffKey(doc, s, key);
    if (column0 < 0)
        return;
    for (int k = 0; k < 6; ++k) {
        const int row = (doc.CurrentTrack - 1) * 6 + k;
        key.Number(doc.TrackTuning.Get(row));
        for (int c = 0; c < Columns; ++c) {
            key.Text(doc.NoteGrid.View(column0 + c, row));
            key.Text(doc.TechniqueGrid.View(column0 + c, row));
        }
        for (int c = Columns; c < Reach; ++c)
            key.Flag(doc.NoteGrid.View(column0 + c, row).empty());
    }
}

DrawnKey& KeyScratch() {
    static DrawnKey key;
    return key;
}

// Everything that places the rhythm's drawings and their ink: which cells are empty, not what
// they hold. What it draws over it ANDs with or covers, so drawn twice it gives what it gives once.
void RhythmKey(const ScoreDocument& doc, const NotationSurfaces& s, DrawnKey& key) {
    const PictureBox& view = *s.picDocument;
    key.Clear();
    key.Number(view.width());
    key.Number(view.height());
    key.Number(doc.TopStaff); // a scroll moves a drawn rhythm with the staves
    key.Number(doc.CurrentStaff);
    key.Number(doc.CurrentTrack);
    const int column0 = StaffKey(doc, s, key);
    if (column0 < 0)
        return;
    const int row0 = (doc.CurrentTrack - 1) * 6;
    for (int c = 0; c < Reach; ++c)
        for (int k = 0; k < 6; ++k)
            key.Flag(doc.NoteGrid.View(column0 + c, row0 + k).empty());
    for (int c = 1; c <= Columns; ++c)
        key.Flag(doc.BarMarks.View(column0 + c).empty());
}

// Tells the view's record of drawn areas of `area` again, with its pixels as they are.
void MarkDrawn(PictureBox& view, const RectSet& area) {
    for (const QRect& r : area)
        view.BitBlt(r.x(), r.y(), r.width(), r.height(), view, r.x(), r.y(), SRCCOPY);
}

} // namespace

bool StripUpToDate(const ScoreDocument& doc, const NotationSurfaces& s) {
    if (!s.strip || !s.picStandardNotation || !s.picDocument || !s.picSource)
        return false;
    DrawnKey& key = KeyScratch();
    StripKey(doc, s, key);
    return key == s.strip->key && s.picStandardNotation->Generation() == s.strip->generation;
}

void HandBackChangedRhythm(const ScoreDocument& doc, const NotationSurfaces& s) {
    if (!s.rhythm || s.rhythm->area.IsEmpty() || !s.picDocument || !s.picSource)
        return;
    static DrawnKey key;
    RhythmKey(doc, s, key);
    if (key == s.rhythm->key)
        return;
    MarkDrawn(*s.picDocument, s.rhythm->area);
    s.rhythm->area.Clear();
}

bool StripKept(const ScoreDocument& doc, const NotationSurfaces& s) {
    return !s.stripVisible || StripUpToDate(doc, s);
}

int NoteValueAt(const ScoreDocument& doc, int col) {
    const int x = doc.FileDataXSize;
    int value = 16;
    // Each step tests the columns of the one before again, so the first failure ends it.
    if (!(col < x - 2) || !ColumnEmpty(doc, col + 1))
        return value;
    value = 8;
    if (!(col < x - 3) || !RunEmpty(doc, col + 1, col + 2))
        return value;
    value = 3;
    if (!(col < x - 4) || !RunEmpty(doc, col + 1, col + 3))
        return value;
    value = 4;
    if (!(col < x - 8) || !RunEmpty(doc, col + 1, col + 7))
        return value;
    value = 2;
    if (!(col < x - 16) || !RunEmpty(doc, col + 1, col + 15))
        return value;
    return 1;
}

void DrawStandardNotation(ScoreDocument& doc, const NotationSurfaces& s) {
    const int hs = s.HorizontalSpacing;
    if (s.form) {
        // Only the ruler's band is cleared: the form lies under every control of the window, and
        // clearing all of it would repaint them all.
        PictureBox& form = *s.form;
        const int top = (s.stripVisible ? 194 : 24) - s.formTop;
        const std::uint32_t back = form.BackColor();
        const RulerDrawn now{top, hs, form.width(), form.height(), VbColorRgb(back)};
        RulerDrawn* last = s.ruler;
        const bool same = last && last->top == now.top && last->spacing == now.spacing &&
                          last->width == now.width && last->height == now.height &&
                          last->backRgb == now.backRgb;
        if (!same) {
            if (!last) { // nothing known of earlier rulers: clear both places
                form.FillRect(0, 24 - s.formTop, form.width(), RulerHeight, back);
                form.FillRect(0, 194 - s.formTop, form.width(), RulerHeight, back);
            } else if (last->top >= 0) {
                form.FillRect(0, last->top, form.width(), RulerHeight, back);
            }
            form.FillRect(0, top, form.width(), RulerHeight, back);
            DrawRuler(form, hs, top);
            if (last)
                *last = now;
        }
    }
    if (!s.picStandardNotation || !s.picDocument || !s.picSource)
        return;
    PictureBox& strip = *s.picStandardNotation;
    // The strip as drawn now is kept with what it was drawn from, once drawn whole.
    const bool kept = StripKept(doc, s);
    const auto keep = [&] {
        if (s.strip && !kept) {
            std::swap(s.strip->key, KeyScratch()); // the key just asked for: the same inputs
            s.strip->generation = strip.Generation();
        }
    };
    PictureBox& view = *s.picDocument;
    // The rhythm is kept apart from what else was drawn over the staves, which they still put
    // together.
    const RectSet drawnBefore = s.rhythm ? view.TakeDrawnArea() : RectSet();
    static DrawnKey now;
    bool keyed = false; // `now` holds the rhythm's key
    // An unchanged rhythm is drawn again only where the view changed under it since: what it
    // draws there is what it drew, and elsewhere its pixels are still in place.
    bool clipped = false, rhythmToDraw = true;
    const auto keepRhythm = [&] {
        if (!s.rhythm)
            return;
        if (!keyed)
            RhythmKey(doc, s, now);
        const RectSet drawn = view.TakeDrawnArea();
        if (s.redrawn)
            s.redrawn->Clear();
        if (!clipped) {
            // Not handed back before the staves (drawn without them): the next redraw removes it.
            if (!(now == s.rhythm->key))
                MarkDrawn(view, s.rhythm->area);
            std::swap(s.rhythm->key, now);
            s.rhythm->area = drawn;
        }
        MarkDrawn(view, drawnBefore);
    };
    if (!HasStaffToDraw(doc)) {
        keepRhythm();
        keep();
        return;
    }
    const PictureBox& sheet = *s.picSource;
    doc.GetCurrentXPosition();
    if (s.rhythm && s.redrawn) {
        RhythmKey(doc, s, now);
        keyed = true;
        if (now == s.rhythm->key) {
            clipped = true;
            QRect changed;
            for (const QRect& r : *s.redrawn)
                changed |= r;
            for (const QRect& r : drawnBefore)
                changed |= r;
            rhythmToDraw = !changed.isEmpty();
            view.SetClip(changed);
        }
    }

    int values[33] = {};
    int heads[33][7] = {};
    int current = 0;
    int topToPut = NoteHead::None; // never a height left from an earlier redraw
    const int b = (doc.CurrentStaff - doc.TopStaff - 1) * 100;
    const int row0 = (doc.CurrentTrack - 1) * 6;

    for (int j = 0; j < 32; ++j) {
        const int col = (doc.CurrentStaff - 1) * 32 + j;
        bool rhythmDone = false;
        for (int k = 0; k < 6; ++k) {
            const int row = row0 + k;
            if (!doc.NoteGrid.View(col, row).empty()) {
                // Only the strip's drawing wants the heads' heights.
                if (!kept) {
                    topToPut = GetTopToPut(doc, j, k, hs, strip, sheet);
                    if (topToPut > 0)
                        heads[j][k] = topToPut;
                }
                current = NoteValueAt(doc, col);
                const Sprite::Cell glyph = current == 2   ? Sprite::HalfNote
                                           : current == 1 ? Sprite::WholeNote
                                                          : Sprite::QuarterNote;
                if (!kept)
                    Blt(strip, hs * j + 37, topToPut - 13, sheet, glyph, SRCAND);
                if (!rhythmDone && rhythmToDraw) {
                    rhythmDone = true;
                    int lowest = 5;
                    while (lowest > 0 && doc.NoteGrid.View(col, row0 + lowest).empty())
                        --lowest;
                    const int t = 5 - lowest;
                    Stretch(view, hs * j + 27, b + 85 - 10 * t, 1, 10 * t + 18, sheet,
                            Sprite::RhythmStem, SRCCOPY);
                    if (doc.BarMarks.View(col + 1).empty()) {
                        const auto group = [&](Sprite::Cell c, int len, int y) {
                            Stretch(view, hs * j + 28, y, hs * len, c.h, sheet, c, SRCAND);
                            Blt(view, hs * (j + len) + 27, b + 85, sheet, Sprite::RhythmStem,
                                SRCAND);
                        };
                        switch (current) {
                        case 16:
                            group(Sprite::RhythmBars4, 1, b + 86);
                            break;
                        case 8:
                            group(Sprite::RhythmBars3, 2, b + 95);
                            break;
                        case 4:
                            group(Sprite::RhythmBars2, 4, b + 98);
                            break;
                        case 2:
                            group(Sprite::RhythmBars1, 8, b + 101);
                            break;
                        case 3:
                            Blt(view, hs * j + 28, b + 110, sheet, Sprite::Triplet, SRCCOPY);
                            break;
                        case 1:
                            view.FillRect((j - 1) * hs + 35, b + 85, hs - 8, 18,
                                          ToVbColor(view.PixelRgb(1, 1)));
                            break;
                        }
                    }
                }
            }
            // Technique marks, on every string whether or not it holds a note.
            if (kept)
                continue;
            const int len = ColumnsOf(current);
            const std::string_view code = doc.TechniqueGrid.View(col, row);
            const int glyph = TechniqueIndex(code);
            if (glyph >= 0) {
                const int w = RoundHalfEvenInt(hs / 1.2 * len);
                Stretch(strip, hs * j + 49, topToPut - 13, w, 12, sheet, Sprite::Technique(glyph),
                        SRCAND);
            } else if (code == ".") {
                Blt(strip, hs * j + 49, topToPut - 7, sheet, Sprite::StaccatoDot, SRCAND);
            }
        }
        values[j] = current;
    }

    view.SetClip(QRect());
    keepRhythm();
    if (kept) {
        view.Refresh();
        return;
    }
    int beamY = 1000;
    for (int j = 0; j < 32; ++j)
        for (int k = 0; k < 6; ++k)
            if (heads[j][k] > 0)
                beamY = std::min(beamY, heads[j][k]);
    beamY -= 24;
    for (int l = 0; l < 32; ++l) {
        if (values[l] <= 1)
            continue;
        const int low = *std::max_element(heads[l], heads[l] + 6);
        // From the lowest head up to the beam line, whose own pixel is left out as in VB.
        if (low > 0 && low > beamY)
            strip.FillRect(hs * l + 44, beamY + 1, 1, low - beamY, Black);
        if (values[l + 1] > 1) {
            const int h = values[l] == 16 ? 11 : values[l] == 8 ? 8 : values[l] == 4 ? 5 : 3;
            Stretch(strip, hs * l + 44, beamY, hs, h, sheet, Sprite::Beam(h), SRCAND);
        }
    }
    keep();
    strip.Refresh();
    view.Refresh();
}
