#include "tools/scales/tuning_files.h"

#include "platform/atomic_write.h"
#include "platform/cp1252.h"
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

#include <QFile>

namespace fs = std::filesystem;

fs::path TuningsFolder() {
    return InProgramFolder("Tunings");
}

void MakeTuningsFolder() {
    std::error_code ec;
    fs::create_directories(TuningsFolder(), ec);
}

QString TuningCode(const TuningEntriesSet& entries) {
    QString code;
    for (int entry : entries)
        code.append(QChar(u'A' + entry));
    return code;
}

Outcome SaveTuningFile(const QString& name, const TuningEntriesSet& entries) {
    if (!IsPlainFileName(name))
        return Outcome::Failure(QString("\"%1\" cannot be a file name.").arg(name));
    const QByteArray bytes = TuningCode(entries).toLatin1() + "\r\n";
    return AtomicWrite(TuningsFolder() / name.toStdString(), bytes);
}

Outcome ReadTuningCode(const QString& fileName, QString* code) {
    code->clear();
    if (!IsPlainFileName(fileName))
        return Outcome::Failure("No such tuning.");
    QFile file(QString::fromStdString((TuningsFolder() / fileName.toStdString()).string()));
    if (const Outcome opened = OpenRegularFile(file); !opened)
        return opened;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return Outcome::Failure("The file is empty.");
    QByteArray line = bytes;
    const qsizetype lf = line.indexOf('\n');
    if (lf >= 0)
        line.truncate(lf);
    if (line.endsWith('\r'))
        line.chop(1);
    qsizetype start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    line = line.mid(start);
    if (line.startsWith('"')) {
        // A quoted field runs to the closing quote; commas inside it belong to it.
        const qsizetype close = line.indexOf('"', 1);
        line = close < 0 ? line.mid(1) : line.mid(1, close - 1);
    } else {
        const qsizetype comma = line.indexOf(',');
        if (comma >= 0)
            line.truncate(comma);
        while (line.endsWith(' ') || line.endsWith('\t'))
            line.chop(1);
    }
    *code = DecodeCp1252(line);
    return Outcome::Success();
}

void DeleteTuningFile(const QString& fileName) {
    if (!IsPlainFileName(fileName))
        return;
    const fs::path path = TuningsFolder() / fileName.toStdString();
    std::error_code ec;
    if (fs::is_regular_file(path, ec))
        fs::remove(path, ec);
}
