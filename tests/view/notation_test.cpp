/*
 * Tests how NoteValueAt turns the gap to the next note into a note value, and how
 * DrawStandardNotation paints the result. A Strip holds the four pictures and a new document; a
 * test sets notes, marks or techniques, calls Draw, and reads pixels back. Heads, stems and beams
 * are looked for on the strip, the rhythm under the tablature on the view, and the beat ruler on
 * the form. Expected x positions follow from the column width of 30 that Draw passes.
 */
#include "document/score_model.h"
#include "platform/picture_box.h"
#include "platform/vb_color.h"
#include "view/notation.h"
#include "view/sprite_sheet.h"
#include "view/tablature_view.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb WhiteRgb = 0xFFFFFFFFu;
constexpr QRgb BlackRgb = 0xFF000000u;
constexpr QRgb CreamRgb = 0xFFFFFEF2u;
constexpr QRgb GreyRgb = 0xFF868679u;     // the rhythm stem, copied
// The blue byte changes, 0x79 & 0xF2 = 0x70, while 0x86 survives in red and green. The two greys
// therefore tell a copied pixel from an ANDed one.
constexpr QRgb BarOnCream = 0xFF868670u;  // the bars ANDed on cream

struct Strip {
    PictureBox form, strip, view, sheet;
    ScoreDocument doc;
    bool visible = true;
    Strip() {
        LoadSpriteSheet(sheet);
        form.resize(1010, 260);
        form.SetBackColor(0xFFFFFF);
        strip.resize(745, 168);
        strip.SetBackColor(0xFFFFFF);
        view.resize(1004, 500);
        view.SetBackColor(0xF2FEFF);
        doc.ResetToNewDocument();
    }
    void Note(int col, int string, const char* text) {
        doc.NoteGrid.Set(col, ScoreDocument::RowOf(doc.CurrentTrack, string), text);
    }
    void Draw() {
        NotationSurfaces s{&form, &strip, visible, &view, &sheet, 30};
        DrawStandardNotation(doc, s);
    }
    // Whether the cell of the sheet, ANDed at (x, y), leaves the strip as it is.
    bool HasAnded(Sprite::Cell c, int x, int y) const {
        for (int dy = 0; dy < c.h; ++dy)
            for (int dx = 0; dx < c.w; ++dx) {
                const QRgb ink = sheet.PixelRgb(c.x + dx, c.y + dy);
                // ANDing the same ink twice changes nothing, so a pixel that already holds the ink
                // must stay as it is. A pixel darkened further by other ink passes too, which lets
                // stems and beams cross the cell.
                if ((strip.PixelRgb(x + dx, y + dy) & ink) != strip.PixelRgb(x + dx, y + dy))
                    return false;
                if (ink != WhiteRgb && strip.PixelRgb(x + dx, y + dy) == WhiteRgb)
                    return false;
            }
        return true;
    }
};

TEST(NoteValues, FollowTheRunOfEmptyColumnsAndTheGuards) {
    Strip s;
    s.doc.AppendStaff();
    s.doc.AppendStaff(); // 96 columns
    struct Case {
        int next; // column of the next note after the one at 10, or -1 for none
        int value;
    };
    // In distances from column 10: 1 gives 16, 2 gives 8, 3 gives 3, 4 and 7 give 4, 8 and 15 give
    // 2, and 16 or no further note gives 1.
    for (const Case c : {Case{11, 16}, Case{12, 8}, Case{13, 3}, Case{14, 4}, Case{17, 4},
                         Case{18, 2}, Case{25, 2}, Case{26, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.next);
        // Removes the next note of the case before, which would otherwise end the run too early.
        for (int col = 11; col < 96; ++col)
            for (int row = 0; row < 6; ++row)
                s.doc.NoteGrid.Set(col, row, "");
        s.Note(10, 0, "3");
        if (c.next >= 0)
            s.Note(c.next, 3, "x");
        EXPECT_EQ(NoteValueAt(s.doc, 10), c.value);
    }
    // Near the end the last guard that holds decides; the last column never counts as empty.
    EXPECT_EQ(NoteValueAt(s.doc, 95), 16);
    // Column 95 acts like a next note: from 94 the distance is 1, from 93 it is 2, from 80 it is
    // 15 and gives 2, from 79 it is 16 and gives 1.
    EXPECT_EQ(NoteValueAt(s.doc, 94), 16);
    EXPECT_EQ(NoteValueAt(s.doc, 93), 8);
    EXPECT_EQ(NoteValueAt(s.doc, 80), 2);
    EXPECT_EQ(NoteValueAt(s.doc, 79), 1);
    // Another track's notes play no part.
    s.doc.NoteGrid.Set(11, ScoreDocument::RowOf(2, 0), "5");
    EXPECT_EQ(NoteValueAt(s.doc, 10), 1);
}

TEST(Notation, QuarterThenWholeNoteInStripAndRhythm) {
    Strip s;
    s.Note(0, 0, "0");
    s.Note(4, 0, "0");
    s.Draw();
    // x is 30 * column + 37, and y is the head's top, 89 for this open string, less 13. The stem
    // is column 7 of the cell, hence x = 44 below.
    EXPECT_TRUE(s.HasAnded(Sprite::QuarterNote, 37, 76));
    EXPECT_TRUE(s.HasAnded(Sprite::WholeNote, 157, 76));
    for (int y = 66; y <= 88; ++y)
        EXPECT_EQ(s.strip.PixelRgb(44, y), BlackRgb) << y;
    for (int x = 44; x <= 133; ++x)
        for (int y : {65, 66, 68, 69})
            EXPECT_EQ(s.strip.PixelRgb(x, y), BlackRgb) << x << "," << y;
    EXPECT_EQ(s.strip.PixelRgb(150, 65), WhiteRgb);
    for (int y = 67; y <= 71; ++y)
        EXPECT_EQ(s.strip.PixelRgb(164, y), WhiteRgb) << "no stem on the whole note";

    for (int y = 35; y <= 102; ++y) {
        // The stems are copied and keep their own grey, while the bars between them are ANDed and
        // take the tint of the cream.
        EXPECT_EQ(s.view.PixelRgb(27, y), GreyRgb) << y;
        EXPECT_EQ(s.view.PixelRgb(147, y), GreyRgb) << y;
    }
    for (int x = 28; x <= 124; ++x)
        for (int y : {98, 99, 101, 102})
            EXPECT_EQ(s.view.PixelRgb(x, y), BarOnCream) << x << "," << y;
    EXPECT_EQ(s.view.PixelRgb(130, 98), CreamRgb) << "cleared by the whole note";

    // The beat ruler under the shown strip.
    const QRgb workspace = qRgb(171, 171, 171); // the application workspace grey
    // The ticks stand four columns apart, 4 * 30 = 120 pixels, and are six rows high.
    for (int x : {31, 151, 271}) {
        EXPECT_EQ(s.form.PixelRgb(x, 194), BlackRgb);
        EXPECT_EQ(s.form.PixelRgb(x, 199), BlackRgb);
        EXPECT_EQ(s.form.PixelRgb(x, 200), WhiteRgb);
    }
    EXPECT_EQ(s.form.PixelRgb(60, 196), workspace);
}

TEST(Notation, BarMarkAfterTheNoteLeavesOnlyTheStem) {
    Strip s;
    s.Note(0, 0, "0");
    s.Note(4, 0, "0");
    // Column 1 lies between the first note and the next one, so the rhythm loses its bars there,
    // while the strip still shows the same note.
    s.doc.BarMarks.Set(1, ".");
    s.Draw();
    EXPECT_EQ(s.view.PixelRgb(27, 60), GreyRgb);
    for (int x = 28; x <= 124; ++x)
        EXPECT_EQ(s.view.PixelRgb(x, 99), CreamRgb) << x;
    EXPECT_TRUE(s.HasAnded(Sprite::QuarterNote, 37, 76));
}

TEST(Notation, NoteNearTheEndOfAOneStaffDocumentIsASixteenth) {
    Strip s;
    // The last column, 31, never counts as empty, so the distance is 1 and the value 16.
    s.Note(30, 0, "0");
    s.Draw();
    EXPECT_TRUE(s.HasAnded(Sprite::QuarterNote, 30 * 30 + 37, 76));
    // Four bars under the tablature, up to the closing stem at column 31.
    int bars = 0;
    bool inBar = false;
    for (int y = 84; y <= 104; ++y) {
        const bool ink = s.view.PixelRgb(30 * 30 + 40, y) != CreamRgb;
        // Counts only the step from background to ink, so a bar several rows thick counts once.
        bars += ink && !inBar;
        inBar = ink;
    }
    EXPECT_EQ(bars, 4);
    EXPECT_EQ(s.view.PixelRgb(31 * 30 + 27, 90), BarOnCream) << "closing stem";
}

TEST(Notation, PercussionTrackDrawsOnlyTheRuler) {
    Strip s;
    s.Note(0, 0, "36");
    s.doc.TrackIsInstrument.Set(0, false);
    const QImage strip = s.strip.Image(), view = s.view.Image();
    // With the strip hidden the ruler moves up by 170 rows, from 194 to 24.
    s.visible = false;
    s.Draw();
    EXPECT_EQ(s.strip.Image(), strip);
    EXPECT_EQ(s.view.Image(), view);
    EXPECT_EQ(s.form.PixelRgb(31, 24), BlackRgb);
    EXPECT_EQ(s.form.PixelRgb(31, 29), BlackRgb);
    EXPECT_EQ(s.form.PixelRgb(31, 194), WhiteRgb);
}

TEST(Notation, StaffOutsideTheDocumentAndStrayTechniquesDrawNothing) {
    Strip s;
    s.Note(0, 0, "0");
    s.doc.TechniqueGrid.Set(0, ScoreDocument::RowOf(1, 3), "v");
    s.doc.TechniqueGrid.Set(0, ScoreDocument::RowOf(1, 0), "h");
    const QImage strip = s.strip.Image();
    // Staves count from 1 and the document has one, so 0 and 2 lie just outside on either side.
    s.doc.CurrentStaff = 0;
    s.Draw();
    EXPECT_EQ(s.strip.Image(), strip);
    s.doc.CurrentStaff = 2;
    s.Draw();
    EXPECT_EQ(s.strip.Image(), strip);
}

TEST(Notation, TechniqueBeforeTheFirstNoteFallsOffTheStrip) {
    Strip s;
    s.doc.TechniqueGrid.Set(2, ScoreDocument::RowOf(1, 0), "v");
    const QImage strip = s.strip.Image();
    s.Draw();
    EXPECT_EQ(s.strip.Image(), strip);
    s.Note(4, 0, "0");
    s.doc.TechniqueGrid.Set(4, ScoreDocument::RowOf(1, 0), "h");
    s.Draw();
    // The hammer-on sits right of the head, 12 high from TopToPut - 13.
    bool ink = false;
    for (int x = 4 * 30 + 49; x < 4 * 30 + 49 + 25; ++x)
        for (int y = 76; y < 88; ++y)
            ink = ink || s.strip.PixelRgb(x, y) != WhiteRgb;
    EXPECT_TRUE(ink);
}

} // namespace
