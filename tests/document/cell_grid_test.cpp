#include "document/cell_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Columns 0..n-1 over `rows` rows, each cell "c<col>r<row>" cut to fit inline.
CellGrid Numbered(int columns, int rows) {
    CellGrid g(columns, rows);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            g.Set(c, r, std::to_string(c) + ":" + std::to_string(r));
    return g;
}

std::string Label(int c, int r) {
    return std::to_string(c) + ":" + std::to_string(r);
}

} // namespace

TEST(CellGrid, ReadsOutsideAreEmptyAndWritesOutsideDoNothing) {
    CellGrid g = Numbered(4, 3);
    const int outside[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {1 << 30, 1 << 30}};
    for (auto [c, r] : outside) {
        g.Set(c, r, "9");
        EXPECT_EQ(g.Get(c, r), "") << c << "," << r;
        EXPECT_TRUE(g.IsEmpty(c, r));
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(g.Get(c, r), Label(c, r));

    CellRow row;
    row.Reshape(3, 0);
    row.Set(3, "r");
    row.Set(-1, "r");
    EXPECT_EQ(row.Get(3), "");
    EXPECT_EQ(row.Get(-1), "");

    CheckedArray<int> tuning;
    tuning.Redim(2);
    tuning.Set(2, 13);
    EXPECT_EQ(tuning.Get(2), 0);
    EXPECT_EQ(tuning.Get(-1), 0);
    CellGrid empty;
    EXPECT_EQ(empty.Get(0, 0), "");
    empty.Set(0, 0, "1"); // a grid never sized holds nothing
    EXPECT_EQ(empty.Get(0, 0), "");
}

TEST(CellGrid, ShortTextIsInlineAndLongTextIsKept) {
    CellGrid g(3, 2);
    const std::string seven = "b0.5xyz";
    const std::string longText = "a technique text far longer than any cell";
    g.Set(0, 0, "\xB2"); // the double-strike mark is one byte
    g.Set(1, 0, seven);
    g.Set(2, 0, longText);
    g.Set(2, 1, std::string("8 bytes!"));
    EXPECT_EQ(g.Get(0, 0), "\xB2");
    EXPECT_EQ(g.Get(1, 0), seven);
    EXPECT_EQ(g.Get(2, 0), longText);
    EXPECT_EQ(g.Get(2, 1), "8 bytes!");
    EXPECT_EQ(g.LongCellCount(), 2);
    EXPECT_EQ(g.CellBytes(), 6u * 8u);

    // Copies of a long cell are independent of one another.
    g.CopyColumns(2, 1, 0);
    g.Set(2, 0, "h");
    EXPECT_EQ(g.Get(0, 0), longText);
    EXPECT_EQ(g.Get(0, 1), "8 bytes!");
    EXPECT_EQ(g.Get(2, 0), "h");
    EXPECT_EQ(g.LongCellCount(), 3);

    // Setting a cell to its own long text and shrinking over long cells keep the rest intact.
    g.Set(0, 0, g.View(0, 0));
    EXPECT_EQ(g.Get(0, 0), longText);
    g.Reshape(2, 1, 2, 1);
    EXPECT_EQ(g.Get(0, 0), longText);
    EXPECT_EQ(g.LongCellCount(), 1);

    // Growing by columns while the first is kept and the second dropped.
    g.Set(1, 0, longText + "!");
    g.Reshape(3, 1, 1, 1);
    EXPECT_EQ(g.Get(0, 0), longText);
    EXPECT_EQ(g.Get(1, 0), "");
    EXPECT_EQ(g.Get(2, 0), "");
    EXPECT_EQ(g.LongCellCount(), 1);
}

// Shifts as the edit commands use them, with and without long texts: with them, every other
// cell is long, so long cells move beside short ones, into and out of the block, and over one
// another.
class CellGridShift : public ::testing::TestWithParam<bool> {
protected:
    bool withLong = GetParam();
    std::string L(int c, int r) const {
        return withLong && (c + r) % 2 == 0 ? "long text of " + Label(c, r) : Label(c, r);
    }
    CellGrid Make() const {
        CellGrid g(6, 3);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 3; ++r)
                g.Set(c, r, L(c, r));
        return g;
    }
    // The side table holds exactly the long texts the grid shows: none lost, none left over.
    static void ExpectLongCount(const CellGrid& g) {
        int shown = 0;
        for (int c = 0; c < g.ColumnCount(); ++c)
            for (int r = 0; r < g.RowCount(); ++r)
                shown += g.View(c, r).size() > std::size_t(TextCell::InlineCapacity);
        EXPECT_EQ(g.LongCellCount(), shown);
    }
};

TEST_P(CellGridShift, MovesAndCopiesWholeRangesWithoutSmearing) {
    // Insert at column 1: columns 1..4 move right by one, column 1 is left empty, the old last
    // column is overwritten.
    CellGrid g = Make();
    g.MoveColumns(1, 4, 2);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g.Get(0, r), L(0, r));
        EXPECT_EQ(g.Get(1, r), "");
        for (int c = 2; c < 6; ++c)
            EXPECT_EQ(g.Get(c, r), L(c - 1, r));
    }
    ExpectLongCount(g);

    // Remove column 1: columns 2..5 move left, the last column is emptied.
    g = Make();
    g.MoveColumns(2, 4, 1);
    for (int r = 0; r < 3; ++r) {
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(g.Get(c, r), L(c + 1, r));
        EXPECT_EQ(g.Get(5, r), "");
    }
    ExpectLongCount(g);

    // A block moved onto itself stays.
    g = Make();
    g.MoveColumns(1, 3, 1);
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(g.Get(c, r), L(c, r));
    ExpectLongCount(g);

    // Copy keeps the source; overlapping copy right reads the block as it stood.
    g = Make();
    g.CopyColumns(0, 3, 2);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g.Get(0, r), L(0, r));
        EXPECT_EQ(g.Get(1, r), L(1, r));
        for (int c = 2; c < 5; ++c)
            EXPECT_EQ(g.Get(c, r), L(c - 2, r));
        EXPECT_EQ(g.Get(5, r), L(5, r));
    }
    ExpectLongCount(g);
    // ... and left, and the copies are cells of their own.
    g = Make();
    g.CopyColumns(2, 3, 1);
    g.Set(2, 0, "x");
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g.Get(0, r), L(0, r));
        for (int c = 1; c < 4; ++c)
            EXPECT_EQ(g.Get(c, r), c == 2 && r == 0 ? "x" : L(c + 1, r));
        EXPECT_EQ(g.Get(4, r), L(4, r));
    }
    ExpectLongCount(g);

    // One track's rows only: the other rows stay where they are.
    g = Make();
    g.MoveColumns(0, 5, 1, 1, 1);
    EXPECT_EQ(g.Get(0, 1), "");
    for (int c = 1; c < 6; ++c) {
        EXPECT_EQ(g.Get(c, 1), L(c - 1, 1));
        EXPECT_EQ(g.Get(c, 0), L(c, 0));
        EXPECT_EQ(g.Get(c, 2), L(c, 2));
    }
    ExpectLongCount(g);
    g.ClearColumns(0, 6, 0, 1);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.Get(c, 0), "");
    ExpectLongCount(g);

    // A block reaching past the grid: only pairs inside are copied, the rest of the source is
    // emptied by a move.
    g = Make();
    g.MoveColumns(4, 5, 5);
    EXPECT_EQ(g.Get(5, 0), L(4, 0));
    EXPECT_EQ(g.Get(4, 0), "");
    EXPECT_EQ(g.Get(3, 0), L(3, 0));
    g.MoveColumns(-2, 3, 3); // source column -2 and -1 do not exist
    EXPECT_EQ(g.Get(5, 1), L(0, 1));
    EXPECT_EQ(g.Get(0, 1), "");
    EXPECT_EQ(g.Get(4, 1), "");
    ExpectLongCount(g);

    // After all that, the grid's cells take long texts and let them go as before.
    g.Reshape(8, 3, 8, 3);
    g.Set(7, 2, "one more long text");
    EXPECT_EQ(g.Get(7, 2), "one more long text");
    ExpectLongCount(g);
    g.Clear();
    EXPECT_EQ(g.LongCellCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellGridShift, ::testing::Bool());

TEST(CellGrid, ClearsARangeOfRowsAndColumns) {
    CellGrid g = Numbered(4, 4);
    g.ClearColumns(1, 2, 1, 2);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(g.Get(c, r), (c == 1 || c == 2) && (r == 1 || r == 2) ? "" : Label(c, r));
    g.ClearColumns(3, 10); // past the end: clipped
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(g.Get(3, r), "");
    EXPECT_EQ(g.Get(0, 3), Label(0, 3));
}

TEST(CellGrid, ReshapeKeepsOnlyTheRequestedCorner) {
    CellGrid g = Numbered(4, 3);
    g.Reshape(5, 4, 2, 3);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(g.Get(c, r), c < 2 && r < 3 ? Label(c, r) : "") << c << "," << r;
    g.Reshape(3, 2, 9, 9);
    EXPECT_EQ(g.ColumnCount(), 3);
    EXPECT_EQ(g.Get(1, 1), Label(1, 1));
    EXPECT_EQ(g.Get(2, 1), "");
}

// Random edits on a grid and on a plain array of texts that does what each edit says: the grid
// must show the same texts after every edit. Shifts of the whole end by one column run many
// times at nearby places, between other edits, so that every way of meeting the gap is taken.
// A grid of more than a few staves starts with the gap's room (as one just read does), a smaller
// one without; tracks added or cut shape a new array in the middle of the edits.
class CellGridEdits : public ::testing::TestWithParam<int> {};

TEST_P(CellGridEdits, MatchAPlainArrayWhereverTheShiftsLeaveTheGap) {
    using Plain = std::vector<std::vector<std::string>>; // [column][row]
    const auto copyBlock = [](Plain& p, int from, int count, int to, int r0, int rn, bool move) {
        const int n = int(p.size()), rows = n ? int(p[0].size()) : 0;
        const Plain before = p;
        std::vector<std::vector<bool>> written(n, std::vector<bool>(rows, false));
        for (int i = 0; i < count; ++i)
            for (int r = r0; r < std::min(rows, r0 + rn); ++r)
                if (from + i >= 0 && from + i < n && to + i >= 0 && to + i < n) {
                    p[to + i][r] = before[from + i][r];
                    written[to + i][r] = true;
                }
        if (move)
            for (int i = 0; i < count; ++i)
                for (int r = r0; r < std::min(rows, r0 + rn); ++r)
                    if (from + i >= 0 && from + i < n && !written[from + i][r])
                        p[from + i][r] = "";
    };
    // A new shape keeping the first keepC columns of the first keepR rows.
    const auto reshape = [](Plain& p, int columns, int rows, int keepC, int keepR) {
        Plain next(columns, std::vector<std::string>(rows));
        for (int c = 0; c < std::min({keepC, columns, int(p.size())}); ++c)
            for (int r = 0; r < std::min({keepR, rows, int(p[c].size())}); ++r)
                next[c][r] = p[c][r];
        p = std::move(next);
    };
    const std::string texts[] = {
        "", "7", "h", "b1.5", "1234567", "a long text over eight", "another long one, longer"};
    unsigned seed = 12345;
    const auto random = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(n));
    };
    int rows = 5;
    int columns = GetParam();
    CellGrid g(columns, rows);
    Plain p(columns, std::vector<std::string>(rows));
    for (int step = 0; step < 6000; ++step) {
        const int kind = random(100);
        // Some edits at the start, where a grid shaped with room has its gap.
        const int at =
            random(5) == 0 ? random(3) : std::clamp(columns / 2 + random(40) - 20, 0, columns - 1);
        if (kind < 35) { // insert: the rest moves right, the last column is dropped
            const bool move = kind % 3 != 0; // a copy keeps the first column (the bar marks')
            if (move)
                g.MoveColumns(at, columns - 1 - at, at + 1);
            else
                g.CopyColumns(at, columns - 1 - at, at + 1);
            copyBlock(p, at, columns - 1 - at, at + 1, 0, rows, move);
        } else if (kind < 65 && at + 1 < columns) { // remove: the rest moves left, the last stays
            g.CopyColumns(at + 1, columns - 1 - at, at);
            copyBlock(p, at + 1, columns - 1 - at, at, 0, rows, false);
        } else if (kind < 85) { // a text, some as a reader puts a short cell
            const int c = random(4) == 0 ? random(4) : random(columns), r = random(rows);
            const std::string& text = texts[random(7)];
            if (text.size() <= std::size_t(TextCell::InlineCapacity) && random(2) == 0) {
                TextCell cell;
                std::memcpy(cell.bytes, text.data(), text.size());
                cell.bytes[7] = static_cast<unsigned char>(text.size());
                g.PutShort(c, r, cell);
            } else {
                g.Set(c, r, text);
            }
            p[c][r] = text;
        } else if (kind < 92) { // another shift, some on a few rows only
            const int from = random(columns), count = random(30), to = random(columns);
            const int r0 = random(3), rn = random(4) == 0 ? rows : 1 + random(3);
            const bool move = random(2) == 0;
            if (move)
                g.MoveColumns(from, count, to, r0, rn);
            else
                g.CopyColumns(from, count, to, r0, rn);
            copyBlock(p, from, count, to, r0, rn, move);
        } else if (kind < 97) { // a clear, some on a few rows only
            const int first = random(columns), count = random(40);
            const int r0 = random(2) == 0 ? 0 : random(rows), rn = r0 == 0 ? rows : random(3);
            g.ClearColumns(first, count, r0, rn);
            for (int c = first; c < std::min(columns, first + count); ++c)
                for (int r = r0; r < std::min(rows, r0 + rn); ++r)
                    p[c][r] = "";
        } else if (kind < 99) { // staves added or cut, or the same shape, keeping a corner
            const int now = std::max(60, columns + (random(3) == 0 ? 0 : random(41) - 20));
            const int keepC = random(4) == 0 ? random(now + 1) : now;
            const int keepR = random(4) == 0 ? random(rows + 1) : rows;
            g.Reshape(now, rows, keepC, keepR);
            reshape(p, now, rows, std::min(columns, keepC), keepR);
            columns = now;
        } else { // tracks added or cut: a new array
            const int now = std::clamp(rows + random(5) - 2, 2, 8);
            g.Reshape(columns, now, columns, std::min(rows, now));
            reshape(p, columns, now, columns, std::min(rows, now));
            rows = now;
        }
        if (step % 500 == 499) { // the edits go on in a copy, gap and all
            const CellGrid copy = g;
            g = CellGrid();
            g = copy;
        }
        int longCells = 0;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                ASSERT_EQ(g.Get(c, r), p[c][r]) << "step " << step << " cell " << c << "," << r;
                longCells += p[c][r].size() > std::size_t(TextCell::InlineCapacity);
            }
        ASSERT_EQ(g.ColumnCount(), columns);
        ASSERT_EQ(g.RowCount(), rows);
        ASSERT_EQ(g.LongCellCount(), longCells) << "step " << step;
        // The gap stays a few staves wide, whatever the edits.
        ASSERT_LE(g.CellBytes(), std::size_t(columns + 400) * rows * sizeof(TextCell));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, CellGridEdits, ::testing::Values(150, 100));
