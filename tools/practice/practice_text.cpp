#include "tools/practice/practice_text.h"

#include "platform/numbers.h"

#include <QRegularExpression>

#include <cmath>

std::vector<QByteArray> SplitAnyLineEnds(QByteArrayView bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype stop = start;
        while (stop < size && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        lines.emplace_back(bytes.data() + start, stop - start);
        if (stop < size && bytes[stop] == '\r' && stop + 1 < size && bytes[stop + 1] == '\n')
            ++stop;
        start = stop + 1;
    }
    return lines;
}

std::optional<double> ReadNumber(const QString& text) {
    static const QRegularExpression number(
        R"(^[ \t]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?[ \t]*$)");
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadWholeNumber(const QString& text, int first, int last) {
    const auto value = ReadNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = RoundHalfEven(*value);
    if (rounded < first || rounded > last)
        return std::nullopt;
    return int(rounded);
}
