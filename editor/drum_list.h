#pragma once
// The 46 drums of the percussion editor and the drum machine, in list order. List index i
// writes and sounds General MIDI percussion key i + 35 (35..80); the key follows from the
// position alone, even where the name is the standard's name of the next key.
#include <QString>
#include <QStringList>

inline constexpr int DrumListCount = 46;
inline constexpr int DrumListFirstKey = 35;

// The names without numbers, as the drum machine's boxes show them.
const QStringList& DrumListNames();
// "1. Acoustic Bass Drum" ... "46. Open Triangle", as the percussion editor shows them.
QString NumberedDrumName(int index);
