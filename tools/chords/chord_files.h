#pragma once
// The chord manager's files in the program folder: `chordtypes` (one interval mask per file) and
// `chords` (one user chord per file), each a single line ended by CR LF, named by the entry.
#include "platform/outcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

inline constexpr const char* ChordTypesFolderName = "chordtypes";
inline constexpr const char* UserChordsFolderName = "chords";

struct BuiltInChordType {
    const char* name;
    const char* mask;
};
// The 33 types written on the first run, in the order they are written.
const std::vector<BuiltInChordType>& BuiltInChordTypes();

// The folder in the program folder, found without regard to case.
std::filesystem::path ChordFolder(const char* folderName);

// Writes `line` and CR LF as the file `name` of the folder, replacing an older one. Refuses a
// name that is not a plain file name (it would reach outside the folder); a failed write says
// which file and why. Nothing is written then.
Outcome WriteChordFile(const char* folderName, const QString& name, const QByteArray& line);

// The first line of the file `name` of the folder, without its line end; nullopt when it
// cannot be read.
std::optional<QByteArray> ReadChordFile(const char* folderName, const QString& name);

// Removes the file `name` of the folder; never a folder, never outside it.
bool DeleteChordFile(const char* folderName, const QString& name);

// The first-run step of the chord manager: creates `chords` and then `chordtypes`, and only when
// both were new writes the built-in types through `saveType`. A failed creation (the folder is
// there already) ends the step. Returns whether the types were written.
template <typename SaveType> bool CreateChordFoldersOnFirstRun(SaveType saveType);
bool CreateChordFolder(const char* folderName);

// The regular files of the folder whose names match `pattern` (`*` and `?` wildcards, without
// regard to case, every other character literal), in name order; empty when the folder is
// missing.
QStringList ListChordFiles(const char* folderName, const QString& pattern = QStringLiteral("*"));

// `*` any run, `?` one character, anything else itself; letters without regard to case.
bool MatchesNamePattern(const QString& name, const QString& pattern);

template <typename SaveType> bool CreateChordFoldersOnFirstRun(SaveType saveType) {
    if (!CreateChordFolder(UserChordsFolderName))
        return false;
    if (!CreateChordFolder(ChordTypesFolderName))
        return false;
    for (const auto& type : BuiltInChordTypes())
        saveType(QString::fromLatin1(type.name), QString::fromLatin1(type.mask));
    return true;
}
