#pragma once
// Data files as lines of Windows-1252 text. Reading takes CR LF or LF as the end of a line (a
// last line without one still counts; a lone CR stays in its line); writing ends every line with
// CR LF and goes through AtomicWrite.
#include "platform/outcome.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

class QFile;

#include <filesystem>
#include <string>
#include <vector>

// `text` with every `find` (taken left to right, never overlapping) replaced by `with`, in one
// pass: Qt's own replace moves the rest of the text at each match that changes its length.
QString Replaced(QStringView text, QStringView find, QStringView with);

// The raw lines of bytes (each without its line end).
std::vector<std::string> SplitLines(QByteArrayView bytes);
// The lines joined, each followed by CR LF.
QByteArray JoinLinesCrLf(const std::vector<std::string>& lines);

// Opens the file that `file` names for reading, only when it is a regular file: a folder, a
// device or a named pipe is refused (a pipe would block the program until another program
// writes to it). On failure the outcome holds the reason alone, for the reader's own message.
Outcome OpenRegularFile(QFile& file);

// Reads a whole file as decoded lines; on failure `lines` is emptied and the outcome says why.
Outcome ReadTextLines(const std::filesystem::path& path, QStringList* lines);
// The same without decoding, for data held as Windows-1252 bytes (grid cells).
Outcome ReadByteLines(const std::filesystem::path& path, std::vector<std::string>* lines);

// Writes the lines with CR LF. Text Windows-1252 cannot hold is refused before anything is
// written, naming the characters.
Outcome WriteTextLines(const std::filesystem::path& path, const QStringList& lines);
Outcome WriteByteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
