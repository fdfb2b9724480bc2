#include "sound/repeat_passes.h"

#include "document/cell_grid.h"

#include <algorithm>

RepeatPasses::RepeatPasses(const CellRow& marks, int columns)
    : startedFrom_(std::size_t(std::max(columns, 0)) + 1, -1), bound_(Bound(marks, columns)) {}

std::uint64_t RepeatPasses::Bound(const CellRow& marks, int columns) {
    // Each closed repeat starts at most once per open repeat and goes back at most 15 times;
    // between two jumps back at most every column and the one after the last is played.
    std::uint64_t open = 0, closed = 0;
    for (int c = 0; c <= columns; ++c) {
        const std::string_view mark = marks.View(c);
        if (mark == "r")
            ++open;
        else if (mark.size() > 1 && mark[0] == 'r')
            ++closed;
    }
    const std::uint64_t jumps = 15 * closed * (open + 1);
    return (std::uint64_t(std::max(columns, 0)) + 2) * (jumps + 1);
}

bool RepeatPasses::MayStart(int column, int openRepeat) const {
    return column < 0 || std::size_t(column) >= startedFrom_.size() ||
           startedFrom_[std::size_t(column)] != openRepeat;
}

void RepeatPasses::Started(int column, int openRepeat) {
    if (column < 0)
        return;
    if (std::size_t(column) >= startedFrom_.size())
        startedFrom_.resize(std::size_t(column) + 1, -1);
    startedFrom_[std::size_t(column)] = openRepeat;
}

bool RepeatPasses::Played(const CellRow& marks, int columns) {
    if (++played_ <= bound_)
        return true;
    bound_ = Bound(marks, columns);
    return played_ <= bound_;
}
