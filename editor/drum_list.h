#pragma once
// The percussion editor's drum list: entry i writes and sounds GM percussion key i + 35. Files
// and drum patterns hold these keys, so an entry's key follows from its place alone, even where
// its name is another key's General MIDI name.
#include "document/score_model.h"

#include <QStringList>

class MidiOutput;

namespace DrumList {
constexpr int Count = 46;
constexpr int FirstKey = 35;
constexpr int Velocity = 127;
// The names in list order, without numbers.
const QStringList& Names();
// "1. Acoustic Bass Drum" ... as the percussion editor lists them.
QStringList NumberedNames();
constexpr int KeyOf(int index) { return index + FirstKey; }
} // namespace DrumList

// Writes drum `key` at the cursor and sounds it on the drum channel (no note-off: GM drums are
// one-shot). Only a percussion track takes drums: elsewhere nothing is written or sent and the
// result is false.
bool StorePercussionNote(ScoreDocument& doc, MidiOutput& midi, int key);
