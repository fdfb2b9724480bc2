/*
 * Tests where a note's head goes on the notation strip and whether it takes a sharp. HeadFor is
 * checked as a plain function of cell text, string and tuning. GetTopToPut is then checked on a
 * document: it must return the same heights and also paint the sharp sign on the strip.
 */
#include "document/score_model.h"
#include "platform/picture_box.h"
#include "view/note_heads.h"
#include "view/sprite_sheet.h"
#include "view/tablature_view.h"

#include <gtest/gtest.h>

namespace {

// Each letter step moves the head 3 pixels and a sharp keeps the height of its letter. On string 0
// with tuning 13, "0" gives 89 and "3" lies two letters higher, 89 - 6 = 83. One more in the
// tuning acts like one more fret. The ladder ends at tops 8 and 200, so "46" and "-40" still have
// heads while "47" and "-41" have none.
TEST(NoteHeads, HeightAndSharpFromCellStringAndTuning) {
    struct Case {
        const char* cell;
        int string, tuning;
        int top;
        bool sharp;
    };
    const Case cases[] = {
        {"0", 0, 13, 89, false},   {"0", 5, 13, 131, false},  {"1", 5, 13, 128, false},
        {"2", 5, 13, 128, true},   {"2", 1, 13, 95, true},    {"1", 1, 13, 95, false},
        {"0", 0, 14, 86, false},   {"0", 5, 1, 152, false},   {"29", 0, 25, 17, false},
        {"-40", 0, -11, 200, false}, {"-39", 0, -11, 200, true}, {"46", 0, 13, 8, false},
        {" 3 ", 0, 13, 83, false}, {"+3", 0, 13, 83, false},
        // No head: dead notes, jump marks, non-numbers, fractions and pitches off the ladder.
        {"x", 0, 13, NoteHead::None, false},   {">", 0, 13, NoteHead::None, false},
        {"abc", 0, 13, NoteHead::None, false}, {"5.5", 0, 13, NoteHead::None, false},
        {"3x", 0, 13, NoteHead::None, false},  {"", 0, 13, NoteHead::None, false},
        {"47", 0, 13, NoteHead::None, false},  {"-41", 0, -11, NoteHead::None, false},
        {"--3", 0, 13, NoteHead::None, false}, {"1e1", 0, 13, NoteHead::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " string " + std::to_string(c.string) + " tuning " +
                     std::to_string(c.tuning));
        const NoteHead h = HeadFor(c.cell, c.string, c.tuning);
        EXPECT_EQ(h.top, c.top);
        EXPECT_EQ(h.sharp, c.sharp);
    }
}

TEST(NoteHeads, SharpSignIsAndedBeforeTheHeadOfItsColumn) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    PictureBox sheet, strip, expected;
    LoadSpriteSheet(sheet);
    for (PictureBox* p : {&strip, &expected}) {
        p->resize(745, 168);
        p->SetBackColor(0xFFFFFF);
        // A grey line under the sign shows the AND: black ink over it, grey elsewhere.
        p->FillRect(0, 128, 745, 1, 0x808080);
    }
    doc.NoteGrid.Set(0, ScoreDocument::RowOf(1, 5), "2");
    doc.NoteGrid.Set(20, ScoreDocument::RowOf(1, 1), "2");
    doc.NoteGrid.Set(5, ScoreDocument::RowOf(1, 0), "abc");
    EXPECT_EQ(GetTopToPut(doc, 0, 5, 30, strip, sheet), 128);
    EXPECT_EQ(GetTopToPut(doc, 20, 1, 30, strip, sheet), 95);
    EXPECT_EQ(GetTopToPut(doc, 5, 0, 30, strip, sheet), NoteHead::None);
    const Sprite::Cell s = Sprite::Sharp;
    // The sign goes 28 pixels into the column and 3 above the head's top: 128 - 3 = 125 and 95 - 3
    // = 92.
    expected.BitBlt(28, 125, s.w, s.h, sheet, s.x, s.y, SRCAND);
    expected.BitBlt(20 * 30 + 28, 92, s.w, s.h, sheet, s.x, s.y, SRCAND);
    // Comparing whole images also shows that no head was painted and that "abc" left no mark.
    EXPECT_EQ(strip.Image(), expected.Image());
    // The expected picture uses the same sheet, so a blank sign would match as well; this loop
    // rules that out.
    bool ink = false;
    for (int x = 28; x < 28 + s.w; ++x)
        ink = ink || strip.PixelRgb(x, 128) != 0xFF808080u;
    EXPECT_TRUE(ink) << "the sign lays ink over the grey line";
    for (int x = 36; x < 20 * 30 + 28; ++x)
        ASSERT_EQ(strip.PixelRgb(x, 128), 0xFF808080u) << x;
}

} // namespace
