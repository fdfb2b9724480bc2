#pragma once
// The language file lang.qfl: one text per line, addressed by line number from 1. Every window
// reads its own block of lines when it loads; a line that is not there leaves the window's
// designed text in place.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

// A language file's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252 (the files of
// older installations).
QString DecodeLanguageText(const QByteArray& bytes);

// The lines of a language or names file, decoded as a whole (see above), ended by CR LF or LF;
// nullopt when the file cannot be read. A file is read once a run, and again only when it has
// changed on the disk.
std::optional<QStringList> ReadLanguageLines(const std::filesystem::path& path);
// Lines first .. first + count - 1 (from 1) of such a file, as far as it reaches.
QStringList ReadLanguageBlock(const std::filesystem::path& path, int first, int count);

// lang.qfl in the program folder.
std::filesystem::path LanguageFilePath();

// Lines first .. first + count - 1 of lang.qfl, as far as the file reaches: reading stops at the
// first line that is missing, so the result may be shorter than count (empty with no file).
QStringList LanguageBlock(int first, int count);

// One line of lang.qfl, nullopt when the file does not reach it.
std::optional<QString> LanguageLine(int n);

// The options window's reader, which also always holds count texts: a line past the file's end
// repeats the last line read, and a block the file does not reach (or no file) is all empty.
QStringList LanguageBlockHoldingLast(int first, int count);

// Hands each line of the block that was read, in order, to apply(lineNumber, text); returns the
// number of lines applied.
int ApplyLanguageBlock(int first, int count,
                       const std::function<void(int line, const QString& text)>& apply);
