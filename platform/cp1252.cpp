#include "platform/cp1252.h"

#include <array>

namespace {
// 0x80-0x9F. The undefined bytes map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

bool IsUndefinedByte(unsigned c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Walks the code points of UTF-16 text (an unpaired surrogate is its own code point).
template <typename F> void ForEachCodePoint(QStringView text, F f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        f(c);
    }
}

void Note(QString* list, char32_t c) {
    if (!list)
        return;
    const QString s = QString::fromUcs4(&c, 1);
    if (!list->contains(s))
        list->append(s);
}
} // namespace

char16_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    if (c >= 0x80 && c <= 0x9F)
        return IsUndefinedByte(unsigned(c)) ? int(c) : -1;
    for (int i = 0; i < 32; ++i)
        if (!IsUndefinedByte(0x80u + unsigned(i)) && kHigh[size_t(i)] == c)
            return 0x80 + i;
    return -1;
}

QString DecodeCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(Cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray EncodeCp1252(QStringView text, QString* unencodable) {
    QByteArray bytes;
    bytes.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c) {
        const int b = UnicodeToCp1252(c);
        if (b < 0) {
            Note(unencodable, c);
            bytes.append('?');
        } else {
            bytes.append(char(b));
        }
    });
    return bytes;
}

std::string EncodeCp1252String(QStringView text, QString* unencodable) {
    return EncodeCp1252(text, unencodable).toStdString();
}

bool IsCp1252Text(QStringView text) {
    bool all = true;
    ForEachCodePoint(text, [&](char32_t c) {
        if (UnicodeToCp1252(c) < 0)
            all = false;
    });
    return all;
}
