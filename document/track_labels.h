#pragma once
// The texts that describe a track: its tuning, its patch, and the program a track list item
// names. Values that only a hand-edited file can hold show as "?" or as the raw number.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class ScoreDocument;

// MIDI note of each open string in standard tuning, lowest first: E A D G B E.
inline constexpr std::array<int, 6> StandardOpenPitch{40, 45, 50, 55, 59, 64};

// Standard names of the tuning values, the tuning manager's lists: value 13 is the string's open
// note, each step one semitone; string 0 the lowest ("-E" .. "E" .. "+E") to 5 the highest;
// sharps only. "" for a value outside 1..25 (a new track's tuning is 0 until it is set) or a
// string outside 0..5.
QString StandardTuningName(int stringIndex, int value);

// The six names of a track's tuning, lowest string first, joined by single blanks; a value with
// no name shows as "?".
using TuningNameFn = std::function<QString(int stringIndex, int value)>;
QString TrackTuningText(const ScoreDocument& doc, int track, const TuningNameFn& name);
QString TuningText(const std::array<int, 6>& lowFirst, const TuningNameFn& name);

// Stores a tuning (lowest string first) into the current track's rows: the lowest string is row
// 6t - 1, the highest 6t - 6.
void AssignTrackTuning(ScoreDocument& doc, const std::array<int, 6>& lowFirst);

// The General MIDI program a list item holds, when it is a number 0..127.
std::optional<int> ProgramNumber(const QString& item);
// The name of the program a track's item holds, else the item itself.
QString PatchName(const QStringList& names, const QString& item);
