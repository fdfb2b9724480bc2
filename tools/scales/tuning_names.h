#pragma once
// What a tuning value means: one small integer per string, 1 to 25, 13 the string's standard
// pitch, entry (value - 1) of the string's list of 25 names. Strings are counted low first:
// 0 low E (TuningL), 1 A, 2 D, 3 G, 4 B, 5 high E (TuningE).
#include "document/track_labels.h"

#include <QString>
#include <QStringList>

#include <array>

inline constexpr int TuningStrings = 6;
inline constexpr int TuningEntries = 25;
inline constexpr int StandardEntry = 12;
inline constexpr int StandardValue = 13;

using TuningEntriesSet = std::array<int, TuningStrings>; // list entries 0..24, or -1 for none
using TuningValues = std::array<int, TuningStrings>;     // values 1..25

static_assert(StandardOpenPitch.size() == TuningStrings);

// A value is named by StandardTuningName; a string's 25 names in list order.
QStringList TuningNoteNames(int stringIndex);

// The list entry whose name `text` equals exactly (in its letter case), else -1.
int EntryNamed(int stringIndex, const QString& text);

// What the Assign command makes of the six texts of the string boxes: the value whose name the
// text equals exactly, else 13.
TuningValues ValuesFromTexts(const std::array<QString, TuningStrings>& texts);

struct TuningPreset {
    const char* name;
    TuningEntriesSet entries;
};
inline constexpr int TuningPresetCount = 21;
const std::array<TuningPreset, TuningPresetCount>& TuningPresets();
// The preset whose name equals `text` exactly, else nullptr.
const TuningPreset* FindTuningPreset(const QString& text);
