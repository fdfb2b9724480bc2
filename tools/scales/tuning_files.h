#pragma once
// User tunings: one file per tuning in the folder Tunings of the program folder, named as the
// user typed it, holding one line of six letters ("A" + list entry, low string first) and CR LF.
#include "platform/outcome.h"
#include "tools/scales/tuning_names.h"

#include <QByteArray>
#include <QString>

#include <filesystem>

// The folder, found without regard to case; created with this spelling when missing.
std::filesystem::path TuningsFolder();
// Creates the folder when it is missing; a failure is passed over (the list then shows nothing).
void MakeTuningsFolder();

// "MMMMMM" for the standard tuning. Every entry must be 0..24.
QString TuningCode(const TuningEntriesSet& entries);

// Writes Tunings/<name>. A name that is not a plain file name is refused before anything is
// written.
Outcome SaveTuningFile(const QString& name, const TuningEntriesSet& entries);

// The first field of the file as a line-oriented reader takes it: the first line up to a comma,
// leading blanks and surrounding double quotes dropped. Fails when the file cannot be read or
// holds no bytes at all (a file of only a line end reads as "").
Outcome ReadTuningCode(const QString& fileName, QString* code);

// Deletes Tunings/<fileName> when it is a regular file; failures are passed over.
void DeleteTuningFile(const QString& fileName);
