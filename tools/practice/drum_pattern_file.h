#pragma once
// Drum pattern files (.qfd): 25,633 CR LF lines, no header. Lines 1-16 the rows' drum list
// indexes, 17-32 their velocities, 33 the speed, then the grid row after row, "True" or
// "False" for steps 0..1599 of each row: row r, step s is line 34 + r * 1600 + s.
#include "platform/outcome.h"

#include <QByteArray>

#include <filesystem>

class DrumSequencer;

inline constexpr int DrumPatternFileLines = 33 + 16 * 1600;

// The file's bytes. A drum box without a selection first gets its row's drum back.
QByteArray DrumPatternBytes(DrumSequencer& machine);
// Writes the file atomically: on failure the old file stays and the outcome says why.
Outcome SaveDrumPattern(const std::filesystem::path& path, DrumSequencer& machine);

enum class PatternRead {
    NotOpened, // nothing changed
    Partial,   // stopped at a missing or unusable line; what came before it stays applied
    Complete,
};
// Applies the lines in order as they are read, then redraws the pattern on show (also after a
// partial read, so that the buttons match the grid).
PatternRead ApplyDrumPattern(QByteArrayView bytes, DrumSequencer& machine);
PatternRead OpenDrumPattern(const std::filesystem::path& path, DrumSequencer& machine);
