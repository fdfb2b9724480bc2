#include "tools/practice/practice_text.h"

#include "platform/numbers.h"
#include "platform/text_file.h"

#include <QFile>

#include <algorithm>
#include <cmath>

std::vector<QByteArray> SplitAnyLineEnds(QByteArrayView bytes, std::size_t count,
                                         qsizetype maxLength) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size && lines.size() < count) {
        qsizetype stop = start;
        while (stop < size && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        lines.emplace_back(bytes.data() + start, std::min(stop - start, maxLength + 1));
        if (stop < size && bytes[stop] == '\r' && stop + 1 < size && bytes[stop + 1] == '\n')
            ++stop;
        start = stop + 1;
    }
    return lines;
}

std::optional<std::vector<QByteArray>> ReadFirstLines(const std::filesystem::path& path,
                                                      std::size_t count, qsizetype maxLength) {
    QFile file(QString::fromStdString(path.string()));
    if (!OpenRegularFile(file))
        return std::nullopt;
    // Each line with its CR LF; a longer line is cut anyway.
    const QByteArray bytes = file.read(qint64(count) * (maxLength + 3));
    return SplitAnyLineEnds(bytes, count, maxLength);
}

std::optional<int> ReadWholeNumber(const QString& text, int first, int last) {
    const auto value = ReadDecimal(QStringView(text));
    if (!value)
        return std::nullopt;
    const double rounded = RoundHalfEven(*value);
    if (rounded < first || rounded > last)
        return std::nullopt;
    return int(rounded);
}
