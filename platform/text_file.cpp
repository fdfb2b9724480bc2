#include "platform/text_file.h"

#include "platform/atomic_write.h"
#include "platform/cp1252.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

QString Replaced(QStringView text, QStringView find, QStringView with) {
    if (find.isEmpty())
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(find, from)) >= 0; from = at + find.size())
        out.append(text.mid(from, at - from)).append(with);
    out.append(text.mid(from));
    return out;
}

Outcome OpenRegularFile(QFile& file) {
    const QByteArray name = QFile::encodeName(file.fileName());
    // Opening does not wait for a pipe's writer; what it opened is checked, not the name again.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Outcome::Failure(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return Outcome::Failure(folder ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                       : QStringLiteral("Not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Outcome::Failure(file.errorString());
    }
    return Outcome::Success();
}

std::vector<std::string> SplitLines(QByteArrayView bytes) {
    std::vector<std::string> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        qsizetype stop = lf < 0 ? bytes.size() : lf;
        if (lf >= 0 && stop > start && bytes[stop - 1] == '\r')
            --stop; // CR LF; a CR without its LF stays in the line
        lines.emplace_back(bytes.data() + start, size_t(stop - start));
        start = lf < 0 ? bytes.size() : lf + 1;
    }
    return lines;
}

QByteArray JoinLinesCrLf(const std::vector<std::string>& lines) {
    QByteArray bytes;
    qsizetype size = 0;
    for (const auto& line : lines)
        size += qsizetype(line.size()) + 2;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

Outcome ReadByteLines(const fs::path& path, std::vector<std::string>* lines) {
    lines->clear();
    QFile file(QString::fromStdString(path.string()));
    if (const Outcome opened = OpenRegularFile(file); !opened)
        return Outcome::Failure(
            QString("Could not open \"%1\": %2.").arg(file.fileName(), opened.error));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Outcome::Failure(
            QString("Could not read \"%1\": %2.").arg(file.fileName(), file.errorString()));
    *lines = SplitLines(bytes);
    return Outcome::Success();
}

Outcome ReadTextLines(const fs::path& path, QStringList* lines) {
    lines->clear();
    std::vector<std::string> raw;
    Outcome outcome = ReadByteLines(path, &raw);
    if (!outcome)
        return outcome;
    lines->reserve(qsizetype(raw.size()));
    for (const auto& line : raw)
        lines->append(DecodeCp1252(line));
    return outcome;
}

Outcome WriteByteLines(const fs::path& path, const std::vector<std::string>& lines) {
    return AtomicWrite(path, JoinLinesCrLf(lines));
}

Outcome WriteTextLines(const fs::path& path, const QStringList& lines) {
    std::vector<std::string> raw;
    raw.reserve(size_t(lines.size()));
    QString unencodable;
    for (const auto& line : lines)
        raw.push_back(EncodeCp1252String(line, &unencodable));
    if (!unencodable.isEmpty())
        return Outcome::Failure(
            QString("Could not save \"%1\": these characters cannot be stored: %2")
                .arg(QString::fromStdString(path.string()), unencodable));
    return WriteByteLines(path, raw);
}
