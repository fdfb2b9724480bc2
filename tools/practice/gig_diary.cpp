#include "tools/practice/gig_diary.h"

#include "platform/atomic_write.h"
#include "platform/cp1252.h"
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

#include <QFile>

namespace fs = std::filesystem;

fs::path GigsFolder() {
    return InProgramFolder("gigs");
}

void EnsureGigsFolder() {
    std::error_code ec;
    fs::create_directory(GigsFolder(), ec);
}

GigDate PaddedDate(const QDate& date) {
    return {QString::number(date.month()).rightJustified(2, u'0'),
            QString::number(date.day()).rightJustified(2, u'0'),
            QString::number(date.year()).rightJustified(4, u'0')};
}

QString GigFileName(const QString& month, const QString& day, const QString& year,
                    const QString& name) {
    return month + "-" + day + "-" + year + " -- " + name;
}

Outcome SaveGig(const QString& fileName, const QString& notes, const QString& refusal) {
    if (!IsPlainFileName(fileName) || !IsCp1252Text(notes))
        return Outcome::Failure(refusal);
    QString content = notes;
    content.replace("\r\n", "\n").replace(u'\r', u'\n').replace("\n", "\r\n");
    content += "\r\n";
    EnsureGigsFolder();
    return AtomicWrite(GigsFolder() / fileName.toStdString(), EncodeCp1252(content));
}

GigShown ShowGig(const QString& fileName) {
    GigShown shown;
    shown.title = fileName.mid(13);
    QString notes;
    if (IsPlainFileName(fileName)) {
        QFile file(QString::fromStdString((GigsFolder() / fileName.toStdString()).string()));
        if (OpenRegularFile(file)) {
            notes = DecodeCp1252(file.readAll());
            if (notes.endsWith("\r\n"))
                notes.chop(2);
            notes.replace("\r\n", "\n");
        }
    }
    shown.text =
        fileName.mid(0, 2) + "/" + fileName.mid(3, 2) + "/" + fileName.mid(6, 4) + ": " + notes;
    return shown;
}

void DeleteGig(const QString& fileName) {
    if (!IsPlainFileName(fileName))
        return;
    std::error_code ec;
    fs::remove(GigsFolder() / fileName.toStdString(), ec);
}
