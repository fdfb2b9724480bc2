#pragma once
// The MIDI file export: the queue of tracks to export and the writing of their columns through
// `MIDIFile`. The window only shows the lists and forwards its buttons here.
#include "platform/outcome.h"

#include <QString>
#include <QStringList>

#include <functional>

class ScoreDocument;
class MIDIFile;

namespace MidiExport {

inline constexpr int MaxQueue = 15;

// The answer to a document whose repeats would play for longer than any song.
inline const QString TooLongText = QStringLiteral(
    "The MIDI file was not written: its repeats would make it play for more than 24 hours.");

enum class AddResult { Added, Full, Duplicate, NoTrack };
// Appends track `selected` (from 0; -1 means none selected, then the first) to the queue.
AddResult AddToQueue(QStringList& queue, int selected, int trackCount);
// Removes entry `selected`, or the first when none is selected; nothing on an empty queue.
void RemoveFromQueue(QStringList& queue, int selected);

// The channel of queue position p: percussion on 9, six-string tracks skip it.
int ChannelOf(int position, bool instrument);

// Writes the queue's tracks into the started file (AddTracksToMidiFile). `progress` receives
// 100 / (n - p) before entry p, and values on the way to the next entry's while a long entry is
// written. Each track ends every key it left sounding. No track is longer than 24 hours of music
// at the document's tempo, or the document played once where that is longer.
void AddTracks(MIDIFile& file, const ScoreDocument& doc, const QStringList& queue, bool reverb,
               const std::function<void(float)>& progress = {});

// The whole export to `path`: the old file is replaced only when the new one is complete. A
// document whose tracks would be cut at that length is refused (TooLongText) and nothing is
// written.
Outcome Export(const ScoreDocument& doc, const QStringList& queue, bool reverb, const QString& path,
               const std::function<void(float)>& progress = {});

} // namespace MidiExport
