#include "tools/chords/chord_files.h"

#include "platform/atomic_write.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

#include <QFile>

namespace fs = std::filesystem;

const std::vector<BuiltInChordType>& BuiltInChordTypes() {
    static const std::vector<BuiltInChordType> types = {
        {"Maj", "1000100100000000000000"},    {"m", "1001000100000000000000"},
        {"7", "1000100100100000000000"},      {"m7", "1001000100100000000000"},
        {"maj7", "1000100100010000000000"},   {"sus4", "1000010100000000000000"},
        {"7sus4", "1000010100100000000000"},  {"6", "1000100101000000000000"},
        {"m6", "1001000101000000000000"},     {"+", "1000100010000000000000"},
        {"0", "1001001001000000000000"},      {"7-5", "1000101000100000000000"},
        {"7+5", "1000100010100000000000"},    {"m7-5", "1001001000100000000000"},
        {"m maj7", "1001000100010000000000"}, {"maj7+5", "1000100010010000000000"},
        {"maj7-5", "1000101000010000000000"}, {"9", "1000100100100010000000"},
        {"m9", "1001000100100010000000"},     {"maj9", "1000100100010010000000"},
        {"7+9", "1000100100100001000000"},    {"7-9", "1000100100100100000000"},
        {"7+9-5", "1000101000100001000000"},  {"6 9", "1000100101000010000000"},
        {"9+5", "1000100010100010000000"},    {"9-5", "1000101000100010000000"},
        {"m9-5", "1001001000100010000000"},   {"11", "1000100100100010010000"},
        {"m11", "1001000100100010010000"},    {"11-9", "1000100100100100010000"},
        {"13", "1000100100100010010001"},     {"m13", "1001000100100010010001"},
        {"maj13", "1000100100010010010001"},
    };
    return types;
}

fs::path ChordFolder(const char* folderName) {
    return InProgramFolder(folderName);
}

Outcome WriteChordFile(const char* folderName, const QString& name, const QByteArray& line) {
    if (!IsPlainFileName(name))
        return Outcome::Failure(QString("\"%1\" cannot be a file name.").arg(name));
    return AtomicWrite(ChordFolder(folderName) / name.toStdString(), line + "\r\n");
}

std::optional<QByteArray> ReadChordFile(const char* folderName, const QString& name) {
    if (!IsPlainFileName(name))
        return std::nullopt;
    QFile file(QString::fromStdString((ChordFolder(folderName) / name.toStdString()).string()));
    if (!OpenRegularFile(file))
        return std::nullopt;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool DeleteChordFile(const char* folderName, const QString& name) {
    if (!IsPlainFileName(name))
        return false;
    std::error_code ec;
    const fs::path path = ChordFolder(folderName) / name.toStdString();
    if (fs::is_directory(fs::symlink_status(path, ec)))
        return false;
    return fs::remove(path, ec);
}

bool CreateChordFolder(const char* folderName) {
    std::error_code ec;
    const fs::path resolved = ChordFolder(folderName);
    if (fs::exists(fs::symlink_status(resolved, ec)))
        return false;
    return fs::create_directory(resolved, ec) && !ec;
}

bool MatchesNamePattern(const QString& name, const QString& pattern) {
    // Iterative glob with one backtrack point: linear enough for file names.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

QStringList ListChordFiles(const char* folderName, const QString& pattern) {
    QStringList names;
    for (const QString& name : ListFiles(ChordFolder(folderName), QStringLiteral("*"))) {
        if (MatchesNamePattern(name, pattern))
            names << name;
    }
    return names;
}
