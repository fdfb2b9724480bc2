#pragma once
// Switching the current track and scrolling the staves of the view: the logic apart from the
// main window's controls.
#include "document/score_model.h"

#include <optional>

class MidiOutput;

// The General MIDI program of a track's TrackInstruments item: none when the text is not a
// whole number in 0..127, so a damaged file never sends a wrong program.
std::optional<int> TrackProgram(const ScoreDocument& doc, int track);

// Makes item `index` of TrackNames current and sends its program on the instrument channel:
// once through the patch selector when the instrument-name list holds that program
// (`instrumentNames` entries), and once more afterwards. TrackInstruments is never changed.
void SwitchTrack(ScoreDocument& doc, MidiOutput& midi, int index, int instrumentNames);
