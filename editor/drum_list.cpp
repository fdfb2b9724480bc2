#include "editor/drum_list.h"

#include "sound/midi_output.h"

namespace DrumList {
const QStringList& Names() {
    static const QStringList names = {
        "Acoustic Bass Drum", "Bass Drum 1",      "Side Stick",      "Acoustic Snare",
        "Hand Clap",          "Electric Snare",   "Low Floor Tom",   "Closed High-Hat",
        "High Floor Tom",     "Pedal High-Hat",   "Low Tom",         "Open High-Hat",
        "Low-Mid Tom",        "High-Mid Tom",     "Crash Cymbal 2",  "High Tom",
        "Ride Cymbal 2",      "Chinese Cymbal",   "Ride Bell",       "Tambourine",
        "Crash Cymbal 1",     "Cowbell",          "Splash Cymbal",   "Vibraslap",
        "Ride Cymbal 1",      "High Bongo",       "Low Bongo",       "Mute High Conga",
        "Open High Conga",    "Low Conga",        "High Timbale",    "Low Timbale",
        "High Agogo",         "Cabasa",           "Maracas",         "Short Whistle",
        "Long Whistle",       "Short Guiro",      "Long Guiro",      "Claves",
        "High Wood Block",    "Low Wood Block",   "Mute Cuica",      "Open Cuica",
        "Mute Triangle",      "Open Triangle"};
    return names;
}

QStringList NumberedNames() {
    QStringList out;
    for (int i = 0; i < Names().size(); ++i)
        out << QString::number(i + 1) + ". " + Names()[i];
    return out;
}
} // namespace DrumList

bool StorePercussionNote(ScoreDocument& doc, MidiOutput& midi, int key) {
    if (doc.CurrentTrack < 1 || doc.TrackIsInstrument.Get(doc.CurrentTrack - 1))
        return false;
    doc.GetCurrentXPosition();
    doc.NoteGrid.Set(doc.FileXPosition, ScoreDocument::RowOf(doc.CurrentTrack, doc.StringNumber),
                     std::to_string(key));
    midi.NoteOn(DrumChannel, key, DrumList::Velocity);
    return true;
}
