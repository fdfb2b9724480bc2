#include "editor/drum_list.h"

const QStringList& DrumListNames() {
    static const QStringList names = {
        "Acoustic Bass Drum", "Bass Drum 1",    "Side Stick",     "Acoustic Snare",
        "Hand Clap",          "Electric Snare", "Low Floor Tom",  "Closed High-Hat",
        "High Floor Tom",     "Pedal High-Hat", "Low Tom",        "Open High-Hat",
        "Low-Mid Tom",        "High-Mid Tom",   "Crash Cymbal 2", "High Tom",
        "Ride Cymbal 2",      "Chinese Cymbal", "Ride Bell",      "Tambourine",
        "Crash Cymbal 1",     "Cowbell",        "Splash Cymbal",  "Vibraslap",
        "Ride Cymbal 1",      "High Bongo",     "Low Bongo",      "Mute High Conga",
        "Open High Conga",    "Low Conga",      "High Timbale",   "Low Timbale",
        "High Agogo",         "Cabasa",         "Maracas",        "Short Whistle",
        "Long Whistle",       "Short Guiro",    "Long Guiro",     "Claves",
        "High Wood Block",    "Low Wood Block", "Mute Cuica",     "Open Cuica",
        "Mute Triangle",      "Open Triangle"};
    return names;
}

QString NumberedDrumName(int index) {
    if (index < 0 || index >= DrumListCount)
        return {};
    return QString::number(index + 1) + ". " + DrumListNames()[index];
}
