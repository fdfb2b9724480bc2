#pragma once
// The status line lbldebug: the cursor's track and staff in the language's words, or, in debug
// mode, the editor's layout values.
#include "sound/midi_output.h"

#include <QString>

struct StatusLineWords {
    QString strTrack, strOf, strStaff; // lines 100, 107 and 108 of lang.qfl; empty until read
    bool operator==(const StatusLineWords&) const = default;
};

struct StatusLineState {
    int CurrentTrack = 0, TotalTracks = 0, CurrentStaff = 0, TotalStaves = 0;
    int CurrentNoteNumber = 0, StringNumber = 0, FileXPosition = 0;
    int FileDataXSize = 0, FileDataYSize = 0;
    int HorizontalSpacing = 0, TopStaff = 0, VisibleStaffs = 0;
    bool DebugMode = false;
    bool operator==(const StatusLineState&) const = default;
};

QString StatusLineText(const StatusLineWords& words, const StatusLineState& s);

// What the status line says of the sound: why nothing is heard, or that the sounds still load;
// empty while the device sounds.
QString SoundLineText(const SoundStatus& sound);
