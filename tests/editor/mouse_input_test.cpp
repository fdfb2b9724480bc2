/*
 * Checks the arithmetic that turns mouse positions into score cells, popup corners and fretboard
 * presses, and the edit that a fretboard press makes. The geometry functions are called with plain
 * numbers and need no window; a press outside the cells or strings comes back empty. Only
 * ApplyFretboardPress works on a document.
 */
#include "editor/mouse_input.h"

#include <QSize>
#include <gtest/gtest.h>

TEST(MouseInput, ViewPressFindsColumnStaffAndString) {
    // Columns start at x 22 and staves at y 25, 100 apart: (65 - 22) / 20 gives column 2, (162 -
    // 25) / 100 gives staff row 1, and the remaining 37 rounds to string 4 at 10 per string.
    const auto cell = ViewCellAt(65, 162, 20, 3, 0, 3);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->column, 2);
    EXPECT_EQ(cell->staffRow, 1);
    EXPECT_EQ(cell->string, 4);
    // Strings by offset into the staff: halves go to the even neighbour.
    const std::pair<double, int> strings[] = {{0, 0}, {5, 0}, {6, 1}, {14, 1}, {15, 2}, {25, 2},
                                              {26, 3}, {34, 3}, {35, 4}, {45, 4}, {46, 5},
                                              {99, 5}};
    for (const auto& [d, s] : strings)
        EXPECT_EQ(StringOfOffset(d), s) << d;
}

TEST(MouseInput, PressesBesideTheCellsFindNone) {
    EXPECT_FALSE(ViewCellAt(21, 100, 20, 3, 0, 3));
    EXPECT_FALSE(ViewCellAt(100, 24, 20, 3, 0, 3));
    EXPECT_FALSE(ViewCellAt(22 + 20 * 32, 30, 20, 3, 0, 3)); // column 32
    EXPECT_FALSE(ViewCellAt(30, 325, 20, 3, 0, 5));          // below the visible rows
    // The view starts one staff down here, so its third row would be a fourth staff of three.
    EXPECT_FALSE(ViewCellAt(30, 225, 20, 3, 1, 3));          // below the last staff
    EXPECT_TRUE(ViewCellAt(22, 25, 20, 3, 0, 1));            // the floor at the edge
}

TEST(MouseInput, PopupOpensAtThePressOrBackFromTheEdge) {
    const QSize popup(201, 78), area(737, 300);
    EXPECT_EQ(PopupPlace({100, 50}, popup, area), QPoint(100, 50));
    // The popup would end at 801 of 737 and at 328 of 300, so each coordinate goes back by the
    // popup's size plus 10.
    EXPECT_EQ(PopupPlace({600, 250}, popup, area), QPoint(600 - 211, 250 - 88));
}

TEST(MouseInput, FretboardPressesToStringAndFret) {
    struct Case {
        double x, y;
        int height, string, fret; // fret -1: no press
    };
    for (const Case c : {Case{40, 94, 465, 3, 5}, Case{40, 95, 465, 3, 6}, Case{70, 11, 465, 0, 0},
                         Case{40, 449, 465, 3, 29}, Case{40, 450, 465, 0, -1},
                         Case{15, 100, 465, 0, -1}, Case{75, 100, 465, 0, -1},
                         Case{40, 10.5, 300, 3, 0}, // would be fret -1
                         Case{40, 40, 40, 0, -1}}) { // no room for frets
        const auto press = FretboardPressAt(c.x, c.y, c.height);
        // An empty result must not be dereferenced below, so these cases end here.
        if (c.fret < 0) {
            EXPECT_FALSE(press) << c.x << "," << c.y;
            continue;
        }
        ASSERT_TRUE(press) << c.x << "," << c.y;
        EXPECT_EQ(press->string, c.string) << c.x << "," << c.y;
        EXPECT_EQ(press->fret, c.fret) << c.x << "," << c.y;
    }
    // A very tall board: frets past 29 are kept at 29.
    const auto tall = FretboardPressAt(40, 28 * 40 + 10, 29 * 40 + 30);
    ASSERT_TRUE(tall);
    EXPECT_LE(tall->fret, 29);
}

TEST(MouseInput, FretboardWritesOrClearsOnlySixStringTracks) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.CurrentNoteNumber = 4;
    doc.TechniqueGrid.Set(4, 3, "h");
    // The press gives the row and the cursor the column. With 1 the fret is written, with 2 only
    // the note is cleared, and 4 is refused.
    EXPECT_TRUE(ApplyFretboardPress(doc, 1, {3, 12}));
    EXPECT_EQ(doc.NoteGrid.Get(4, 3), "12");
    EXPECT_FALSE(ApplyFretboardPress(doc, 4, {3, 7}));
    EXPECT_EQ(doc.NoteGrid.Get(4, 3), "12");
    EXPECT_TRUE(ApplyFretboardPress(doc, 2, {3, 7}));
    EXPECT_EQ(doc.NoteGrid.Get(4, 3), "");
    EXPECT_EQ(doc.TechniqueGrid.Get(4, 3), "h");
    doc.TrackIsInstrument.Set(0, false);
    EXPECT_FALSE(ApplyFretboardPress(doc, 1, {3, 12}));
    EXPECT_EQ(doc.NoteGrid.Get(4, 3), "");
}
