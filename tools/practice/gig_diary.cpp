#include "tools/practice/gig_diary.h"

#include "platform/atomic_write.h"
#include "platform/cp1252.h"
#include "platform/file_list.h"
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
    QString content =
        Replaced(Replaced(notes, u"\r\n", u"\n").replace(u'\r', u'\n'), u"\n", u"\r\n");
    content += "\r\n";
    EnsureGigsFolder();
    return AtomicWrite(GigsFolder() / fileName.toStdString(), EncodeCp1252(content));
}

GigShown ShowGig(const QString& fileName) {
    GigShown shown;
    shown.title = fileName.mid(13);
    QString notes;
    if (const auto path = ListedFile(GigsFolder(), fileName)) {
        QFile file(QString::fromStdString(path->string()));
        if (OpenRegularFile(file)) {
            notes = DecodeCp1252(file.readAll());
            if (notes.endsWith("\r\n"))
                notes.chop(2);
            notes = Replaced(notes, u"\r\n", u"\n");
        }
    }
    shown.text =
        fileName.mid(0, 2) + "/" + fileName.mid(3, 2) + "/" + fileName.mid(6, 4) + ": " + notes;
    return shown;
}

Outcome DeleteGig(const QString& fileName) {
    return DeleteListedFile(GigsFolder(), fileName);
}
