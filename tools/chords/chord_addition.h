#pragma once
// The addition mode: the shown chord goes into the current track at the editor's cursor column,
// through the main window's own note entry, or that column of the track is emptied.
#include "tools/chords/chord_sound.h"

#include <QString>

class MainHost;

// Arrow key codes of the panel's buttons.
inline constexpr int AdderKeyUp = 38, AdderKeyLeft = 37, AdderKeyDown = 40, AdderKeyRight = 39;

// Writes the labels high E first through DrawAndStoreNote (48 + fret for "0" to "6"; any other
// label leaves its cell empty), keeps the cursor's string and redraws. On a percussion track
// only the notice shows; returns false then.
bool AddChordAtCursor(MainHost& host, const ChordLabels& labels, const QString& percussionNotice);
// Empties the six cells of the current track at the cursor column and redraws; nothing sounds.
bool DeleteChordAtCursor(MainHost& host, const QString& percussionNotice);
// The panel's arrows: the editor's own arrow keys.
void MoveCursorFromAdder(MainHost& host, int keyCode);
