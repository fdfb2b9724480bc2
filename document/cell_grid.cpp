#include "document/cell_grid.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

std::uint32_t TextCell::LongIndex() const {
    std::uint32_t index;
    std::memcpy(&index, bytes, sizeof index);
    return index;
}

void TextCell::SetLongIndex(std::uint32_t index) {
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, &index, sizeof index);
    bytes[7] = LongTag;
}

CellArray::CellArray(std::size_t count, std::size_t capacity)
    : block_(std::max(count, capacity) * sizeof(TextCell)), size_(count) {
    if (!block_.Data() && std::max(count, capacity) > 0)
        throw std::bad_alloc();
}

LargeBlock CellArray::Copy(std::size_t capacity) const {
    LargeBlock block(capacity * sizeof(TextCell));
    if (!block.Data() && capacity > 0)
        throw std::bad_alloc();
    if (size_ > 0)
        std::memcpy(block.Data(), Data(), size_ * sizeof(TextCell));
    return block;
}

CellArray::CellArray(const CellArray& other)
    : block_(other.Copy(other.Capacity())), size_(other.size_) {}

CellArray& CellArray::operator=(const CellArray& other) {
    if (this != &other) {
        block_ = other.Copy(other.Capacity());
        offset_ = 0;
        size_ = other.size_;
    }
    return *this;
}

CellArray::CellArray(CellArray&& other) noexcept
    : block_(std::move(other.block_)), offset_(std::exchange(other.offset_, 0)),
      size_(std::exchange(other.size_, 0)) {}

CellArray& CellArray::operator=(CellArray&& other) noexcept {
    block_ = std::move(other.block_);
    offset_ = std::exchange(other.offset_, 0);
    size_ = std::exchange(other.size_, 0);
    return *this;
}

void CellArray::Reserve(std::size_t capacity) {
    if (capacity > Capacity()) {
        block_ = Copy(capacity);
        offset_ = 0;
    }
}

void CellArray::Resize(std::size_t count) {
    if (count > size_) {
        Reserve(count);
        std::memset(static_cast<void*>(Data() + size_), 0, (count - size_) * sizeof(TextCell));
    }
    size_ = count;
}

void CellArray::Insert(std::size_t at, std::size_t count) {
    Reserve(size_ + count);
    std::memmove(static_cast<void*>(Data() + at + count), Data() + at,
                 (size_ - at) * sizeof(TextCell));
    std::memset(static_cast<void*>(Data() + at), 0, count * sizeof(TextCell));
    size_ += count;
}

void CellArray::Erase(std::size_t at, std::size_t count) {
    if (at == 0) {
        offset_ += count;
    } else {
        std::memmove(static_cast<void*>(Data() + at), Data() + at + count,
                     (size_ - at - count) * sizeof(TextCell));
    }
    size_ -= count;
}

void CellArray::ShrinkToFit() {
    if (Capacity() > size_) {
        block_ = Copy(size_);
        offset_ = 0;
    }
}

std::string_view CellGrid::Text(const TextCell& cell) const {
    if (cell.IsLong())
        return longTexts_[cell.LongIndex()];
    return std::string_view(reinterpret_cast<const char*>(cell.bytes), cell.bytes[7]);
}

std::string_view CellGrid::View(int column, int row) const {
    if (!Contains(column, row))
        return {};
    return Text(At(column, row));
}

bool CellGrid::IsEmpty(int column, int row) const {
    return !Contains(column, row) || At(column, row).IsEmpty();
}

void CellGrid::Release(TextCell& cell) {
    if (cell.IsLong()) {
        std::uint32_t index = cell.LongIndex();
        std::string().swap(longTexts_[index]);
        freeLong_.push_back(index);
        --longCount_;
        --longInColumn_[std::size_t((&cell - cells_.Data()) / rows_)];
    }
    cell = TextCell{};
}

void CellGrid::CountLongCells() {
    // With room for the columns that removals repeat at the end, as the cells have.
    longInColumn_.reserve(std::size_t(columns_ + 2 * gap_));
    longInColumn_.assign(std::size_t(columns_ + gap_), 0);
    if (longCount_ == 0)
        return;
    for (int c = 0; c < columns_; ++c)
        for (int r = 0; r < rows_; ++r)
            LongIn(c) += At(c, r).IsLong();
}

void CellGrid::Store(TextCell& cell, std::string_view text) {
    Release(cell);
    if (text.size() <= std::size_t(TextCell::InlineCapacity)) {
        std::memcpy(cell.bytes, text.data(), text.size());
        cell.bytes[7] = static_cast<unsigned char>(text.size());
        return;
    }
    std::uint32_t index;
    if (!freeLong_.empty()) {
        index = freeLong_.back();
        freeLong_.pop_back();
        longTexts_[index] = std::string(text);
    } else {
        index = std::uint32_t(longTexts_.size());
        longTexts_.emplace_back(text);
    }
    cell.SetLongIndex(index);
    ++longCount_;
    ++longInColumn_[std::size_t((&cell - cells_.Data()) / rows_)];
}

void CellGrid::Set(int column, int row, std::string_view text) {
    if (!Contains(column, row))
        return;
    textRows_ = std::max(textRows_, row + 1);
    // The text may come from this grid's own side table, which Store can reuse.
    if (At(column, row).IsLong() || text.size() > std::size_t(TextCell::InlineCapacity)) {
        std::string copy(text);
        Store(At(column, row), copy);
        return;
    }
    Store(At(column, row), text);
}

void CellGrid::CloseGap() {
    if (gap_ == 0)
        return;
    const std::size_t at = std::size_t(gapAt_) * rows_;
    const std::size_t width = std::size_t(gap_) * rows_;
    cells_.Erase(at, width);
    longInColumn_.erase(longInColumn_.begin() + gapAt_, longInColumn_.begin() + gapAt_ + gap_);
    gapAt_ = columns_;
    gap_ = 0;
}

void CellGrid::MoveGap(int column) {
    if (gap_ == 0 || column == gapAt_) {
        gapAt_ = column;
        return;
    }
    const std::size_t width = std::size_t(gap_) * rows_ * sizeof(TextCell);
    char* base = reinterpret_cast<char*>(cells_.Data());
    const std::size_t columnBytes = std::size_t(rows_) * sizeof(TextCell);
    // The columns' counts of long cells move with them; the gap's stay 0.
    int* longs = longInColumn_.data();
    if (column < gapAt_) { // columns [column, gapAt_) go to after the gap
        std::memmove(base + column * columnBytes + width, base + column * columnBytes,
                     std::size_t(gapAt_ - column) * columnBytes);
        std::move_backward(longs + column, longs + gapAt_, longs + gapAt_ + gap_);
        std::fill(longs + column, longs + std::min(gapAt_, column + gap_), 0);
    } else { // columns [gapAt_, column) come to before it
        std::memmove(base + gapAt_ * columnBytes, base + gapAt_ * columnBytes + width,
                     std::size_t(column - gapAt_) * columnBytes);
        std::move(longs + gapAt_ + gap_, longs + column + gap_, longs + gapAt_);
        std::fill(longs + std::max(column, gapAt_ + gap_), longs + column + gap_, 0);
    }
    gapAt_ = column;
}

void CellGrid::ReleaseColumn(int column) {
    if (longCount_ == 0 || LongIn(column) == 0)
        return;
    for (int r = 0; r < rows_; ++r)
        Release(At(column, r));
}

namespace {
// Columns of room a shift makes at once, so that the next shifts at the same place move nothing.
constexpr int Room = 64;
} // namespace

void CellGrid::InsertEmptyColumn(int column) {
    // The last column goes: into the gap when the gap is at the end, else off the array's end.
    const int last = columns_ - 1;
    ReleaseColumn(last);
    if (gap_ == 0 || gapAt_ > last) {
        gapAt_ = last;
        ++gap_;
    } else {
        cells_.Resize(cells_.Size() - std::size_t(rows_));
        longInColumn_.pop_back();
    }
    --columns_;
    if (gap_ < 2) {
        // This insert would use the last of the gap: widen it, with room at the end for columns
        // that removals repeat there, and never let the array double.
        const std::size_t more = std::size_t(Room) * rows_;
        if (cells_.Capacity() < cells_.Size() + 2 * more)
            cells_.Reserve(cells_.Size() + 2 * more);
        cells_.Insert(std::size_t(gapAt_) * rows_, more);
        longInColumn_.insert(longInColumn_.begin() + gapAt_, Room, 0);
        gap_ += Room;
    }
    MoveGap(column);
    // The gap's first column becomes the new one.
    std::memset(static_cast<void*>(&cells_[std::size_t(column) * rows_]), 0,
                rows_ * sizeof(TextCell));
    ++gapAt_;
    --gap_;
    ++columns_;
}

void CellGrid::CopyEmptyColumn(int from, int to) {
    TextCell* copy = &At(to, 0);
    std::memcpy(static_cast<void*>(copy), &At(from, 0), rows_ * sizeof(TextCell));
    if (longCount_ == 0 || LongIn(from) == 0)
        return;
    // A long cell's copy gets a text of its own.
    for (int r = 0; r < rows_; ++r) {
        if (!copy[r].IsLong())
            continue;
        const std::string text = longTexts_[copy[r].LongIndex()];
        copy[r] = TextCell{};
        Store(copy[r], text);
    }
}

void CellGrid::RemoveColumnRepeatingLast(int column) {
    ReleaseColumn(column);
    MoveGap(column);
    ++gap_; // the column after the gap joins it
    --columns_;
    // The last column is repeated past the array's end (the gap lies before it).
    const int last = columns_ - 1;
    if (cells_.Capacity() < cells_.Size() + std::size_t(rows_))
        cells_.Reserve(cells_.Size() + std::size_t(Room) * rows_);
    cells_.Resize(cells_.Size() + std::size_t(rows_));
    longInColumn_.push_back(0);
    ++columns_;
    CopyEmptyColumn(last, columns_ - 1);
    // Removals widen the gap by a column each; past a few staves' worth it goes.
    if (gap_ > 4 * Room)
        CloseGap();
}

void CellGrid::Reshape(int columnCount, int rowCount, int keepColumns, int keepRows) {
    columnCount = std::max(columnCount, 0);
    rowCount = std::max(rowCount, 0);
    if (columnCount == 0 || rowCount == 0)
        columnCount = rowCount = 0;
    const int keepC = std::clamp(std::min(keepColumns, columnCount), 0, columns_);
    const int keepR = std::clamp(std::min(keepRows, rowCount), 0, rows_);

    if (rowCount == rows_ && rows_ > 0) {
        // Staves added or cut: columns are contiguous, so only the cells that are not kept are
        // touched.
        ClearColumns(keepC, columns_ - keepC);
        ClearColumns(0, keepC, keepR);
        textRows_ = std::min(textRows_, keepR);
        if (columnCount == columns_)
            return; // the same shape (a document just read): nothing moves
        // The last columns lie at the array's end wherever the gap is, so staves are added or cut
        // there and the gap stays; a cut that reaches the gap takes it away.
        if (gap_ > 0 && gapAt_ >= columnCount)
            gap_ = 0;
        const int stored = columnCount + gap_;
        const std::size_t needed = std::size_t(stored) * rowCount;
        if (needed > cells_.Capacity())
            cells_.Reserve(std::max(needed, cells_.Size() + cells_.Size() / 4));
        cells_.Resize(needed);
        if (cells_.Capacity() / 4 > needed)
            cells_.ShrinkToFit(); // a long document was cut down: give the memory back
        columns_ = columnCount;
        if (gap_ == 0)
            gapAt_ = columns_;
        longInColumn_.resize(std::size_t(stored), 0);
        return;
    }

    // A new array. Past a few staves it gets the gap's room at its start and the room that
    // removals take at its end (see above).
    const int room = columnCount > 2 * Room ? Room : 0;
    CellArray cells(std::size_t(room + columnCount) * rowCount,
                    std::size_t(2 * room + columnCount) * rowCount);
    if (room > 0) {
        // The rooms are written now, as part of the shape (an open): the first edit at the start
        // or at the end then finds their pages there, where a fresh page would cost it a fault.
        const std::size_t roomCells = std::size_t(room) * rowCount;
        std::memset(static_cast<void*>(cells.Data()), 0, roomCells * sizeof(TextCell));
        std::memset(static_cast<void*>(cells.Data() + cells.Size()), 0,
                    roomCells * sizeof(TextCell));
    }
    for (int c = 0; c < keepC && keepR > 0; ++c)
        std::memcpy(static_cast<void*>(&cells[std::size_t(room + c) * rowCount]), &At(c, 0),
                    keepR * sizeof(TextCell));
    if (longCount_ > 0) {
        // Long texts of the dropped cells go back to the side table's free list.
        for (int c = 0; c < columns_; ++c)
            for (int r = 0; r < rows_; ++r)
                if ((c >= keepC || r >= keepR) && At(c, r).IsLong())
                    Release(At(c, r));
    }
    cells_ = std::move(cells);
    columns_ = columnCount;
    rows_ = rowCount;
    gapAt_ = room > 0 ? 0 : columns_;
    gap_ = room;
    textRows_ = keepC > 0 ? std::min(textRows_, keepR) : 0;
    if (longCount_ == 0) {
        longTexts_.clear();
        freeLong_.clear();
    }
    CountLongCells();
}

CellGrid::Span CellGrid::ClipRows(int firstRow, int rowCount) const {
    long long last = rowCount < 0 ? rows_ : (long long)firstRow + rowCount;
    long long first = std::max(firstRow, 0);
    last = std::min<long long>(last, rows_);
    if (last <= first)
        return {0, 0};
    return {int(first), int(last - first)};
}

void CellGrid::CopyBlock(int from, int count, int to, Span rows, bool move) {
    if (count <= 0 || rows.count == 0)
        return;
    // Everything from a column to the end shifted by one, over every row.
    if (rows.first == 0 && rows.count == rows_) {
        if (to == from + 1 && from >= 0 && from < columns_ - 1 && from + count >= columns_ - 1) {
            InsertEmptyColumn(from);
            if (!move) // a copy leaves the first column as it was
                CopyEmptyColumn(from + 1, from);
            return;
        }
        if (!move && to == from - 1 && from >= 1 && from < columns_ && from + count >= columns_) {
            RemoveColumnRepeatingLast(to);
            return;
        }
    }
    CloseGap();
    // Offsets i with both from+i and to+i inside the grid.
    const long long lo = std::max({0LL, -(long long)from, -(long long)to});
    const long long hi =
        std::min({(long long)count, (long long)columns_ - from, (long long)columns_ - to});
    // Source columns inside the grid, for clearing what the move leaves behind.
    const long long srcLo = std::max(0LL, (long long)from);
    const long long srcHi = std::min((long long)columns_, (long long)from + count);

    if (hi > lo && from != to) {
        const int n = int(hi - lo);
        const int src = int(from + lo);
        const int dst = int(to + lo);
        // Long cells leave the block before it moves and come back at their new places, so that
        // the block itself always moves as plain bytes.
        std::vector<LiftedCell> lifted;
        if (longCount_ > 0)
            LiftLongCells(src, n, dst, rows, lifted);
        if (rows.first == 0 && rows.count == rows_) {
            std::memmove(&At(dst, 0), &At(src, 0), std::size_t(n) * rows_ * sizeof(TextCell));
        } else if (dst > src) {
            for (int i = n - 1; i >= 0; --i)
                std::memmove(&At(dst + i, rows.first), &At(src + i, rows.first),
                             rows.count * sizeof(TextCell));
        } else {
            for (int i = 0; i < n; ++i)
                std::memmove(&At(dst + i, rows.first), &At(src + i, rows.first),
                             rows.count * sizeof(TextCell));
        }
        for (const LiftedCell& cell : lifted) {
            // A copy keeps the source cell unless the block has written over it.
            const int source = src + cell.offset;
            if (!move && (source < dst || source >= dst + n))
                Store(At(source, cell.row), cell.text);
            Store(At(dst + cell.offset, cell.row), cell.text);
        }
    }
    if (!move)
        return;
    // Clear the source columns that no written target column covers (a block moved onto itself
    // covers all of them).
    const long long dLo = hi > lo ? to + lo : 0, dHi = hi > lo ? to + hi : 0;
    auto clear = [&](long long a, long long b) {
        if (b > a)
            ClearColumns(int(a), int(b - a), rows.first, rows.count);
    };
    if (dHi <= dLo) {
        clear(srcLo, srcHi);
    } else {
        clear(srcLo, std::min(srcHi, dLo));
        clear(std::max(srcLo, dHi), srcHi);
    }
}

void CellGrid::LiftLongCells(int src, int n, int dst, Span rows, std::vector<LiftedCell>& out) {
    for (int i = 0; i < n; ++i) {
        if (LongIn(src + i) == 0)
            continue;
        for (int r = rows.first; r < rows.first + rows.count; ++r) {
            TextCell& cell = At(src + i, r);
            if (cell.IsLong()) {
                out.push_back({i, r, std::move(longTexts_[cell.LongIndex()])});
                Release(cell);
            }
        }
    }
    // The long texts the block writes over go; the block's own long cells have left already,
    // and the short cells here may still be the block's sources.
    for (int c = dst; c < dst + n; ++c) {
        if (LongIn(c) == 0)
            continue;
        for (int r = rows.first; r < rows.first + rows.count; ++r)
            if (At(c, r).IsLong())
                Release(At(c, r));
    }
}

void CellGrid::CopyColumns(int from, int count, int to, int firstRow, int rowCount) {
    CopyBlock(from, count, to, ClipRows(firstRow, rowCount), false);
}

void CellGrid::MoveColumns(int from, int count, int to, int firstRow, int rowCount) {
    CopyBlock(from, count, to, ClipRows(firstRow, rowCount), true);
}

void CellGrid::ClearColumns(int first, int count, int firstRow, int rowCount) {
    Span rows = ClipRows(firstRow, rowCount);
    if (rows.first > 0 || rows.count < rows_) // rows below any text are left as they are
        rows.count = std::clamp(textRows_ - rows.first, 0, rows.count);
    const long long lo = std::max(0LL, (long long)first);
    const long long hi = std::min((long long)columns_, (long long)first + count);
    if (hi <= lo || rows.count == 0)
        return;
    if (longCount_ > 0)
        for (long long c = lo; c < hi; ++c)
            if (LongIn(int(c)) > 0)
                for (int r = rows.first; r < rows.first + rows.count; ++r)
                    Release(At(int(c), r));
    if (rows.first == 0 && rows.count == rows_) {
        // Columns on either side of the gap are two runs.
        const auto clear = [&](long long a, long long b) {
            if (b > a)
                std::memset(static_cast<void*>(&At(int(a), 0)), 0,
                            std::size_t(b - a) * rows_ * sizeof(TextCell));
        };
        const long long split = std::clamp<long long>(gapAt_, lo, hi);
        clear(lo, split);
        clear(split, hi);
        return;
    }
    for (long long c = lo; c < hi; ++c)
        std::memset(static_cast<void*>(&At(int(c), rows.first)), 0, rows.count * sizeof(TextCell));
}
