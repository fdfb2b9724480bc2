#pragma once
// Compact storage for the score's text cells (frets, techniques, bar marks).
//
// A cell is 8 bytes: up to 7 bytes of Windows-1252 text inline plus a length byte. Longer text,
// which only an unusual file holds, goes to a side table of the grid and the cell keeps its index,
// so whatever text a file carried survives an open-then-save. Cells are stored column by column
// (all rows of a column side by side, as the file orders them), so moving a run of columns over
// every row is one memmove, and an empty cell is all zero bytes.
//
// The column array may hold a gap of unused columns where the last shift by one column
// happened. Shifting everything from a column to the end by one over every row (an insert drops
// the last column, a removal repeats it) then moves only the columns between the gap and the
// edit, not all the columns after it. Any other change closes the gap first. A grid of more than
// a few staves is shaped with the gap's room at its start and room for repeated columns at its
// end, so that the first shifts after an open (whose cursor is at the start) move nothing and
// reallocate nothing.
//
// The cells live in fresh memory (platform/large_block.h), zero until written: the empty part of
// a document costs no page and its open no time.
//
// Every read outside the grid gives "" and every write outside does nothing: documents whose
// sizes came from a file must never crash the program.
#include "platform/large_block.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TextCell {
    static constexpr int InlineCapacity = 7;
    static constexpr std::uint8_t LongTag = 0xFF;

    // Bytes 0..6 hold the inline text; byte 7 its length, or LongTag when bytes 0..3 hold the
    // index of the text in the grid's side table.
    unsigned char bytes[8] = {};

    bool IsEmpty() const { return bytes[7] == 0; }
    bool IsLong() const { return bytes[7] == LongTag; }
    std::uint32_t LongIndex() const;
    void SetLongIndex(std::uint32_t index);
};
static_assert(sizeof(TextCell) == 8, "a short cell must stay 8 bytes");

// The cells of a grid, with room for more. Cells past the end come in empty; cells taken from
// the start (a gap there closed) leave their room unused rather than move the rest.
class CellArray {
public:
    CellArray() = default;
    // `count` empty cells with room for `capacity` (at least `count`).
    CellArray(std::size_t count, std::size_t capacity);
    CellArray(const CellArray& other);
    CellArray& operator=(const CellArray& other);
    CellArray(CellArray&& other) noexcept;
    CellArray& operator=(CellArray&& other) noexcept;

    TextCell* Data() { return static_cast<TextCell*>(block_.Data()) + offset_; }
    const TextCell* Data() const { return static_cast<const TextCell*>(block_.Data()) + offset_; }
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return block_.Size() / sizeof(TextCell) - offset_; }
    TextCell& operator[](std::size_t i) { return Data()[i]; }
    const TextCell& operator[](std::size_t i) const { return Data()[i]; }

    void Reserve(std::size_t capacity);
    void Resize(std::size_t count);
    // `count` empty cells before cell `at`.
    void Insert(std::size_t at, std::size_t count);
    void Erase(std::size_t at, std::size_t count);
    void ShrinkToFit();

private:
    // A block of `capacity` cells holding this array's cells.
    LargeBlock Copy(std::size_t capacity) const;
    LargeBlock block_;
    std::size_t offset_ = 0; // cells of the block before the first
    std::size_t size_ = 0;
};

class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int columnCount, int rowCount) { Reshape(columnCount, rowCount, 0, 0); }

    int ColumnCount() const { return columns_; }
    int RowCount() const { return rows_; }
    bool Contains(int column, int row) const {
        return column >= 0 && column < columns_ && row >= 0 && row < rows_;
    }

    std::string Get(int column, int row) const { return std::string(View(column, row)); }
    // The text without a copy; valid until the grid next changes.
    std::string_view View(int column, int row) const;
    bool IsEmpty(int column, int row) const;
    void Set(int column, int row, std::string_view text);
    // Set with a short cell the caller has filled (for readers that build cells whole).
    void PutShort(int column, int row, const TextCell& cell) {
        if (!Contains(column, row))
            return;
        TextCell& target = At(column, row);
        // Without long cells the old cell need not be read: a reader's fresh grid is only written.
        if (longCount_ > 0 && target.IsLong())
            Release(target);
        target = cell;
        if (row >= textRows_)
            textRows_ = row + 1;
    }
    // The cells of a column, rows 0 .. RowCount() - 1 side by side (nullptr outside the grid),
    // for readers of whole columns; the text of a long one is View's.
    const TextCell* ColumnCells(int column) const {
        return column >= 0 && column < columns_ ? &At(column, 0) : nullptr;
    }

    // New shape with every cell ""; then the old cells with column < keepColumns and
    // row < keepRows that fit in the new shape come back in place.
    void Reshape(int columnCount, int rowCount, int keepColumns, int keepRows);

    // The block of `count` columns starting at `from` (rows firstRow.. firstRow+rowCount-1; a
    // negative rowCount means every row from firstRow) is copied so that it starts at column
    // `to`, as it stood before the copy: overlapping ranges never smear. Pairs of cells whose
    // source or target lies outside the grid are skipped.
    void CopyColumns(int from, int count, int to, int firstRow = 0, int rowCount = -1);
    // As CopyColumns, then every source cell that the copy did not overwrite becomes "" (so a
    // shift right by one leaves the first column of the block empty).
    void MoveColumns(int from, int count, int to, int firstRow = 0, int rowCount = -1);
    void ClearColumns(int first, int count, int firstRow = 0, int rowCount = -1);
    void Clear() { ClearColumns(0, columns_); }

    // Cells whose text lives in the side table (for checks and benchmarks).
    int LongCellCount() const { return longCount_; }
    // Bytes held by the cell array itself (its gap included), side table excluded.
    std::size_t CellBytes() const { return cells_.Size() * sizeof(TextCell); }

private:
    struct Span {
        int first = 0, count = 0;
    };
    Span ClipRows(int firstRow, int rowCount) const;
    // Where a column lies in cells_, counted in columns: those from gapAt_ on lie after the gap.
    int StoredColumn(int column) const { return column < gapAt_ ? column : column + gap_; }
    std::size_t Stored(int column) const { return std::size_t(StoredColumn(column)) * rows_; }
    TextCell& At(int column, int row) { return cells_[Stored(column) + row]; }
    const TextCell& At(int column, int row) const { return cells_[Stored(column) + row]; }
    // Takes the gap out, so that every column lies where its index says.
    void CloseGap();
    // Moves the gap to lie before `column`.
    void MoveGap(int column);
    // The two shifts the gap makes cheap (see above).
    void InsertEmptyColumn(int column);
    void RemoveColumnRepeatingLast(int column);
    // Copies the cells of column `from` into the empty column `to`.
    void CopyEmptyColumn(int from, int to);
    void ReleaseColumn(int column);
    void Release(TextCell& cell);
    void Store(TextCell& cell, std::string_view text);
    std::string_view Text(const TextCell& cell) const;
    void CopyBlock(int from, int count, int to, Span rows, bool move);
    struct LiftedCell {
        int offset, row; // the column's offset in the block
        std::string text;
    };
    // Takes the long cells out of the block of n columns at src (rows `rows`) into `out`, and
    // releases those of the n columns at dst that the block will overwrite.
    void LiftLongCells(int src, int n, int dst, Span rows, std::vector<LiftedCell>& out);
    // The long cells of a column.
    int& LongIn(int column) { return longInColumn_[std::size_t(StoredColumn(column))]; }
    void CountLongCells();

    int columns_ = 0;
    int rows_ = 0;
    CellArray cells_;
    int gapAt_ = 0; // the gap lies before this column (columns_ when there is none)
    int gap_ = 0;   // its width in columns
    // No column holds text in a row from this one on, so that a clear of the rows below (the
    // spare row of a document) writes nothing.
    int textRows_ = 0;
    std::vector<std::string> longTexts_;
    std::vector<std::uint32_t> freeLong_;
    int longCount_ = 0;
    // Long cells in each column, so that moves and clears find them without walking every cell;
    // indexed as cells_ is, by stored column (0 in the gap), so that only moved columns move.
    std::vector<int> longInColumn_;
};

// One row of cells indexed by column: `BarMarks` and the clip's bar marks.
class CellRow {
public:
    int Count() const { return grid_.ColumnCount(); }
    bool Contains(int index) const { return grid_.Contains(index, 0); }
    std::string Get(int index) const { return grid_.Get(index, 0); }
    std::string_view View(int index) const { return grid_.View(index, 0); }
    bool IsEmpty(int index) const { return grid_.IsEmpty(index, 0); }
    void Set(int index, std::string_view text) { grid_.Set(index, 0, text); }

    void Reshape(int count, int keep) { grid_.Reshape(count, count > 0 ? 1 : 0, keep, 1); }
    void CopyRange(int from, int count, int to) { grid_.CopyColumns(from, count, to); }
    void MoveRange(int from, int count, int to) { grid_.MoveColumns(from, count, to); }
    void ClearRange(int first, int count) { grid_.ClearColumns(first, count); }
    void Clear() { grid_.Clear(); }

private:
    CellGrid grid_;
};

// A bounds-checked array of plain values (`TrackTuning`, `TrackIsInstrument`): reads outside give
// the zero value, writes outside do nothing.
template <typename T> class CheckedArray {
public:
    int Count() const { return int(values_.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    T Get(int index) const { return Contains(index) ? values_[std::size_t(index)] : T{}; }
    void Set(int index, T value) {
        if (Contains(index))
            values_[std::size_t(index)] = value;
    }
    // A new array of `count` zero values.
    void Redim(int count) { values_.assign(std::size_t(count > 0 ? count : 0), T{}); }
    // Keeps the first elements, new ones are zero.
    void RedimPreserve(int count) { values_.resize(std::size_t(count > 0 ? count : 0), T{}); }

private:
    std::vector<T> values_;
};
