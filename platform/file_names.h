#pragma once
// The one check for every name a user types that becomes a file name (chord, chord type,
// tuning, scale, gig, site, pattern), so that no name reaches outside its folder.
#include <QStringView>

// Refuses an empty name, "." and "..", a leading ".", any of / \ : * ? " < > |, NUL and every
// control character (U+0000-U+001F, U+007F-U+009F). Any other name is plain and is used as
// typed.
bool IsPlainFileName(QStringView name);
