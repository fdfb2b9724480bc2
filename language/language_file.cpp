#include "language/language_file.h"

#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

#include <QFile>
#include <QStringDecoder>

QString DecodeLanguageText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return DecodeCp1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QStringList> ReadLanguageLines(const std::filesystem::path& path) {
    QFile in(QString::fromStdString(path.string()));
    if (!OpenRegularFile(in))
        return std::nullopt;
    const QByteArray raw = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    const QString text = DecodeLanguageText(raw);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QChar('\n'), start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        qsizetype stop = end;
        if (stop > start && text[stop - 1] == QChar('\r'))
            --stop;
        lines.append(text.mid(start, stop - start));
        start = end + 1;
    }
    return lines;
}

std::filesystem::path LanguageFilePath() {
    return InProgramFolder("lang.qfl");
}

QStringList LanguageBlock(int first, int count) {
    const std::optional<QStringList> lines = ReadLanguageLines(LanguageFilePath());
    if (!lines || first < 1 || count < 1 || first > lines->size())
        return {};
    return lines->mid(first - 1, count);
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
