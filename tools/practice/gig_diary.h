#pragma once
// The gig diary: one file per gig in the folder "gigs", named "MM-DD-YYYY -- name" from the
// date and name boxes, holding the notes and one CR LF.
#include "platform/outcome.h"

#include <QDate>
#include <QString>

#include <filesystem>

std::filesystem::path GigsFolder();
// Creates the folder when it is missing; failures are passed over.
void EnsureGigsFolder();

struct GigDate {
    QString month, day, year;
};
// Today's date as the boxes show it after PrepareGigPage: 2, 2 and 4 digits. One reading of
// the clock gives all three, so a save at midnight cannot mix two dates.
GigDate PaddedDate(const QDate& date);

// The file name as the boxes give it, each text unchanged.
QString GigFileName(const QString& month, const QString& day, const QString& year,
                    const QString& name);
// Writes the gig; a name that a plain file name cannot hold (or notes the file's code page
// cannot hold) is refused with `refusal` as the message; a failed write says why.
Outcome SaveGig(const QString& fileName, const QString& notes, const QString& refusal);

struct GigShown {
    QString title; // from character 14 on, with its leading blank
    QString text;  // "MM/DD/YYYY: " + the notes
};
// The gig the list shows as `fileName`. The date pieces are cut by position whatever the name
// holds; a name too short for a piece gives an empty piece, and a file that cannot be read
// shows no notes.
GigShown ShowGig(const QString& fileName);
// Deletes the listed gig; a missing file or an empty name changes nothing, a failure says why.
Outcome DeleteGig(const QString& fileName);
