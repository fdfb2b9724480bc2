#pragma once
// Scales: one file per scale in the folder scales of the program folder, named by the scale,
// holding one line of 30 digits and CR LF. The digits are six groups of five, low E string
// first; "0".."5" is a fret in the key of E, "6".."9" an empty slot (written as "9").
#include "platform/outcome.h"

#include <QString>

#include <array>
#include <filesystem>
#include <span>

inline constexpr int ScaleStrings = 6;
inline constexpr int ScaleSlots = 5;
inline constexpr int PatternLength = ScaleStrings * ScaleSlots;

using ScaleGroups = std::array<QString, ScaleStrings>;    // low E first
using PatternDigits = std::array<QString, PatternLength>; // one character each, or ""

// The folder, found without regard to case; created with this spelling when missing.
std::filesystem::path ScalesFolder();

// Fills a group of 0 to 5 digits up to five characters with "9".
void CompleteScaleGroup(QString& group);

// Completes the six groups in place and writes them as the scale `name`, replacing a scale of
// that name. A name that is not a plain file name is refused before anything is written.
Outcome WriteScaleFile(const QString& name, ScaleGroups& groups);

struct BuiltInScale {
    const char* name;
    std::array<const char*, ScaleStrings> groups;
};
std::span<const BuiltInScale> BuiltInScales();

// The first opening: when the folder is missing, creates it and writes the built-in scales.
// Returns whether it wrote them; a failure stops at the scale that could not be written.
Outcome CreateScalesFolderIfMissing(bool* created = nullptr);

// The first line of the scale file up to its first comma; "" when it cannot be read.
QString ReadScaleText(const QString& fileName);
// Character p of the text at position p, "" past its end.
PatternDigits PatternDigitsFrom(const QString& text);

// Removes the scale file of the selected name; with no name nothing happens, and only a
// regular file is ever removed (never the folder).
void DeleteScaleFile(const QString& selectedFileName);
