#include "editor/track_switch.h"

#include "platform/numbers.h"
#include "sound/midi_output.h"

std::optional<int> TrackProgram(const ScoreDocument& doc, int track) {
    bool ok = false;
    const QString text = doc.TrackInstruments.value(track - 1).trimmed();
    const int program = ParseVbInt(text, &ok);
    if (!ok || program < 0 || program > 127)
        return std::nullopt;
    return program;
}

void SwitchTrack(ScoreDocument& doc, MidiOutput& midi, int index, int instrumentNames) {
    if (index < 0 || index >= doc.TotalTracks)
        return;
    const std::optional<int> program = TrackProgram(doc, index + 1);
    // The patch selector's own send: it finds the program only in its list of names, and
    // writes nothing back while the hold is on.
    doc.holdTrackInstrument = true;
    if (program && *program < instrumentNames)
        midi.ProgramChange(InstrumentChannel, midi.BankSelectValue, *program);
    doc.CurrentTrack = index + 1;
    doc.holdTrackInstrument = false;
    if (program)
        midi.ProgramChange(InstrumentChannel, midi.BankSelectValue, *program);
}
