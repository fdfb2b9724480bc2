#include "platform/file_list.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {
bool Glob(QStringView name, QStringView pattern) {
    // Iterative wildcard match with one backtracking point for the last *.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
} // namespace

bool MatchesPattern(const QString& fileName, const QString& pattern) {
    const QString name = fileName.toCaseFolded();
    for (QString one : pattern.split(u';', Qt::SkipEmptyParts)) {
        one = one.trimmed().toCaseFolded();
        if (one == u"*.*" || Glob(name, one))
            return true;
    }
    return false;
}

QStringList ListFiles(const fs::path& folder, const QString& pattern) {
    QStringList names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const QString name = QString::fromStdString(it->path().filename().string());
        if (name.startsWith(u'.') || !MatchesPattern(name, pattern))
            continue;
        names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

std::optional<fs::path> ListedFile(const fs::path& folder, const QString& name) {
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
        name.contains(QChar(0)))
        return std::nullopt;
    const fs::path path = folder / name.toStdString();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    return path;
}

Outcome DeleteListedFile(const fs::path& folder, const QString& name) {
    const auto path = ListedFile(folder, name);
    if (!path)
        return Outcome::Success();
    std::error_code ec;
    if (!fs::remove(*path, ec) && ec)
        return Outcome::Failure(QString("Could not delete \"%1\": %2.")
                                    .arg(QString::fromStdString(path->string()),
                                         QString::fromLocal8Bit(ec.message().c_str())));
    return Outcome::Success();
}

VbFileList::VbFileList(QListWidget* widget) : VbList(widget) {}

void VbFileList::SetPath(const fs::path& folder) {
    path_ = folder;
    Refresh();
}

void VbFileList::SetPattern(const QString& pattern) {
    pattern_ = pattern;
    Refresh();
}

void VbFileList::Refresh() {
    Clear();
    if (path_.empty())
        return;
    for (const QString& name : ListFiles(path_, pattern_))
        AddItem(name);
}
