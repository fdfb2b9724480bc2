#include "shell/texts/language_file.h"

#include "platform/program_folder.h"

#include <QStringDecoder>

#include <fstream>
#include <iterator>

namespace {
// The 32 code points of Windows-1252's 0x80..0x9F; the other bytes are Latin-1. The five
// unassigned bytes keep their C1 code points, as Windows' own decoder does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b)));
    }
    return text;
}
} // namespace

QString DecodeLanguageText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return DecodeCp1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QStringList> ReadTextLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    const QString text = DecodeLanguageText(QByteArray::fromStdString(raw));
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

std::filesystem::path LanguageFilePath() { return InProgramFolder("lang.qfl"); }

QStringList LanguageBlock(int first, int count) {
    const auto lines = ReadTextLines(LanguageFilePath());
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

QStringList LanguageBlockOrEmpty(int first, int count) {
    QStringList block = LanguageBlock(first, count);
    while (block.size() < count)
        block.append(QString());
    return block;
}

int ApplyLanguageBlock(int first, int count,
                       const std::function<void(int line, const QString& text)>& apply) {
    const QStringList block = LanguageBlock(first, count);
    for (int i = 0; i < block.size(); ++i)
        apply(first + i, block[i]);
    return static_cast<int>(block.size());
}
