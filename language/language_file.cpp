#include "language/language_file.h"

#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

#include <QFile>
#include <QStringDecoder>

#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

QString DecodeLanguageText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return DecodeCp1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

namespace {
// What tells one version of a file from another without reading it.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileVersion& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileVersion VersionOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

constexpr qsizetype kIndexStep = 32;

// A file's decoded text as read once, with the start of every kIndexStep-th line.
struct LinesText {
    FileVersion version;
    // Written within the last seconds: a change in the same clock tick would leave the version
    // as it was, so such a text is read again until it is older.
    bool recent = false;
    QString text;
    std::vector<qsizetype> starts;
    qsizetype count = 0;
    std::optional<QStringList> all; // made on the first ask for the whole list

    // Lines first .. first + n - 1 (from 0), as far as the text reaches.
    QStringList Lines(qsizetype first, qsizetype n) const {
        QStringList lines;
        if (first < 0 || first >= count || n <= 0)
            return lines;
        qsizetype at = starts[std::size_t(first / kIndexStep)];
        for (qsizetype skip = first % kIndexStep; skip > 0; --skip)
            at = text.indexOf(u'\n', at) + 1;
        for (qsizetype i = first; i < count && i < first + n; ++i) {
            qsizetype end = text.indexOf(u'\n', at);
            if (end < 0)
                end = text.size();
            qsizetype stop = end;
            if (stop > at && text[stop - 1] == u'\r')
                --stop;
            lines.append(text.mid(at, stop - at));
            at = end + 1;
        }
        return lines;
    }
};

std::shared_ptr<LinesText> ReadText(QFile& in, const FileVersion& version) {
    const QByteArray raw = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return nullptr;
    auto read = std::make_shared<LinesText>();
    read->version = version;
    read->recent = std::time(nullptr) - version.modified.tv_sec < 3;
    read->text = DecodeLanguageText(raw);
    const QString& text = read->text;
    for (qsizetype start = 0; start < text.size(); ++read->count) {
        if (read->count % kIndexStep == 0)
            read->starts.push_back(start);
        const qsizetype end = text.indexOf(u'\n', start);
        start = end < 0 ? text.size() : end + 1;
    }
    return read;
}

// Every language and names file is read once a run, and again only when it has changed on the
// disk (choosing a language copies another file over lang.qfl).
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<LinesText>> cache;

std::shared_ptr<LinesText> CachedText(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    const std::lock_guard lock(cacheMutex);
    if (const auto it = cache.find(path.string());
        it != cache.end() && !it->second->recent && it->second->version == VersionOf(st))
        return it->second;
    QFile in(QString::fromStdString(path.string()));
    if (!OpenRegularFile(in) || ::fstat(in.handle(), &st) != 0)
        return nullptr;
    auto read = ReadText(in, VersionOf(st));
    if (!read)
        return nullptr;
    // A run reads two files; a test's many program folders must not pile up.
    if (cache.size() >= 8)
        cache.clear();
    cache[path.string()] = read;
    return read;
}
} // namespace

std::optional<QStringList> ReadLanguageLines(const std::filesystem::path& path) {
    const auto read = CachedText(path);
    if (!read)
        return std::nullopt;
    const std::lock_guard lock(cacheMutex);
    if (!read->all)
        read->all = read->Lines(0, read->count);
    return read->all;
}

QStringList ReadLanguageBlock(const std::filesystem::path& path, int first, int count) {
    const auto read = CachedText(path);
    if (!read || first < 1)
        return {};
    return read->Lines(first - 1, count);
}

std::filesystem::path LanguageFilePath() {
    return InProgramFolder("lang.qfl");
}

QStringList LanguageBlock(int first, int count) {
    return ReadLanguageBlock(LanguageFilePath(), first, count);
}

std::optional<QString> LanguageLine(int n) {
    const QStringList block = LanguageBlock(n, 1);
    if (block.isEmpty())
        return std::nullopt;
    return block.front();
}

QStringList LanguageBlockHoldingLast(int first, int count) {
    QStringList block = LanguageBlock(first, count);
    const QString last = block.isEmpty() ? QString() : block.back();
    while (block.size() < count)
        block.append(last);
    return block;
}

int ApplyLanguageBlock(int first, int count,
                       const std::function<void(int line, const QString& text)>& apply) {
    const QStringList block = LanguageBlock(first, count);
    for (int i = 0; i < block.size(); ++i)
        apply(first + i, block[i]);
    return static_cast<int>(block.size());
}
