/*
 * Checks the pixels that DrawFretBoard and DrawNoteSelector leave on a PictureBox. The fretboard
 * tests build a Neck, write note texts into its document, draw, and then read single pixels or
 * count those of the dot colour. The selector test needs no document: it draws twice and compares
 * the two images.
 */
#include "document/score_model.h"
#include "platform/picture_box.h"
#include "view/fretboard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The picture takes colours as 0xBBGGRR while PixelRgb gives 0xAARRGGBB, so BD571A is read back as
// 1A57BD.
constexpr std::uint32_t DotColor = 0xBD571A;
constexpr QRgb DotRgb = 0xFF1A57BDu; // (26, 87, 189)
constexpr QRgb BlackRgb = 0xFF000000u;

struct Neck {
    PictureBox pic;
    ScoreDocument doc;
    FretboardLook look{520, 0xC0C0C0, DotColor};
    Neck() {
        pic.resize(89, 465);
        pic.SetBackColor(0xF2FEFF);
        doc.ResetToNewDocument();
    }
    void Cell(int string, const char* text) {
        doc.NoteGrid.Set(doc.CurrentNoteNumber, ScoreDocument::RowOf(1, string), text);
    }
    // x1 is exclusive, so the defaults cover the 89 columns set in the constructor.
    int Count(QRgb rgb, int x0 = 0, int x1 = 89) const {
        int n = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = x0; x < x1; ++x)
                n += pic.PixelRgb(x, y) == rgb;
        return n;
    }
};

TEST(Fretboard, LinesFollowTheSpacingOfThePicture) {
    EXPECT_EQ(FretSpacing(465), 15);
    Neck n;
    DrawFretBoard(n.pic, n.doc, n.look);
    // Fret f lies at 15 * (f + 1): the nut at 15, fret 29 at 450. Column 45 runs between two
    // strings, so black there comes from a fret line.
    EXPECT_EQ(n.pic.PixelRgb(45, 15), BlackRgb) << "nut";
    EXPECT_EQ(n.pic.PixelRgb(45, 450), BlackRgb) << "fret 29";
    EXPECT_EQ(n.pic.PixelRgb(20, 464), BlackRgb) << "the strings run to the bottom";
    EXPECT_EQ(n.pic.PixelRgb(70, 200), BlackRgb);
    EXPECT_EQ(n.pic.PixelRgb(45, 14), 0xFFFFFEF2u);
    EXPECT_EQ(n.Count(DotRgb), 0) << "an empty column has no dots";
}

TEST(Fretboard, DotsOnlyForFretNumbersOfTheCursorColumn) {
    Neck n;
    // Only this cell may give a dot: "x" is no number, 30 lies past the last fret and "05" has a
    // leading zero.
    n.Cell(5, "5");
    n.Cell(0, "x");
    n.Cell(2, "30");
    n.Cell(3, "05");
    DrawFretBoard(n.pic, n.doc, n.look);
    // Fret 5 lies at 15 * 6 = 90.
    EXPECT_EQ(n.pic.PixelRgb(20, 90), DotRgb);
    for (int y = 70; y <= 110; ++y)
        for (int x = 5; x <= 35; ++x) {
            const double d = std::hypot(x - 20, y - 90);
            if (n.pic.PixelRgb(x, y) == DotRgb) {
                EXPECT_LE(d, 5.0) << x << "," << y;
            }
        }
    EXPECT_EQ(n.pic.PixelRgb(25, 90), BlackRgb) << "the rim";
    EXPECT_EQ(n.pic.PixelRgb(15, 90), BlackRgb);
    EXPECT_EQ(n.Count(DotRgb, 26, 89), 0) << "no other dot";
}

TEST(Fretboard, DrumKeysGiveNoDots) {
    Neck n;
    for (int s = 0; s < 6; ++s)
        n.Cell(s, "36");
    DrawFretBoard(n.pic, n.doc, n.look);
    EXPECT_EQ(n.Count(DotRgb), 0);
}

TEST(Fretboard, ALowWindowKeepsTheLastPicture) {
    Neck n;
    DrawFretBoard(n.pic, n.doc, n.look);
    const QImage before = n.pic.Image();
    // This note would add a dot, so an equal image shows that the second call drew nothing.
    n.Cell(4, "7");
    n.look.formScaleHeight = 470;
    DrawFretBoard(n.pic, n.doc, n.look);
    EXPECT_EQ(n.pic.Image(), before);
}

TEST(Fretboard, NoDotsWhileTheCursorStaffIsOutsideTheDocument) {
    Neck n;
    n.Cell(5, "5");
    n.doc.CurrentStaff = 0;
    DrawFretBoard(n.pic, n.doc, n.look);
    EXPECT_EQ(n.Count(DotRgb), 0);
}

TEST(NoteSelector, NumbersStayInsideTheirCellsAndReprintIdentically) {
    PictureBox pic;
    pic.resize(201, 78 + 20);
    pic.SetBackColor(0xFFFFFF);
    DrawNoteSelector(pic);
    const QImage once = pic.Image();
    int ink = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.PixelRgb(x, y) != 0xFFFFFFFFu) {
                ++ink;
                EXPECT_TRUE(x >= 4 && x <= 203 && y >= 20 && y <= 79) << x << "," << y;
            }
    // Without ink the bounds check above would pass on a blank picture.
    EXPECT_GT(ink, 0);
    DrawNoteSelector(pic);
    EXPECT_EQ(pic.Image(), once);
}

} // namespace
