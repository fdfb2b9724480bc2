#pragma once
// What playback and the MIDI export share about repeats: when a closed repeat may send the
// music back again, and how many columns one run may play at most.
#include <cstdint>
#include <vector>

class CellRow;

class RepeatPasses {
public:
    // `marks` holds the bar marks of columns 0..columns (the spare column included).
    RepeatPasses(const CellRow& marks, int columns);

    // A closed repeat sends the music back at most once for each open repeat it goes back to:
    // two closed repeats after one open repeat would otherwise send each other back for ever
    // (the second re-arms the repeat that the first one disarms). The open repeat in force only
    // ever moves forward, so a document whose playing ends never meets the same closed repeat
    // twice with the same open repeat, and plays as before.
    bool MayStart(int column, int openRepeat) const;
    void Started(int column, int openRepeat);

    // Counts one played column; false once the run has played more columns than the repeats of
    // the document can ask for, which no document reaches under the rule above. The bound is
    // counted again from `marks` before it stops a run, for marks edited while playing.
    bool Played(const CellRow& marks, int columns);

private:
    static std::uint64_t Bound(const CellRow& marks, int columns);

    std::vector<int> startedFrom_;
    std::uint64_t played_ = 0;
    std::uint64_t bound_ = 0;
};
