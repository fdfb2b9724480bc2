#pragma once
// The tempo as timing uses it. A file may hold any 16-bit tempo (it is kept as read), but a tick
// length is only defined for the 20..2000 columns per minute the file properties window offers:
// playback, the note-preview stopper and the exports clamp it here.
#include <algorithm>

inline constexpr int MinTempo = 20;
inline constexpr int MaxTempo = 2000;

inline int TimingTempo(int flSpeed) {
    return std::clamp(flSpeed, MinTempo, MaxTempo);
}
