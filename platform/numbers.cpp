#include "platform/numbers.h"

#include <QByteArray>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

double RoundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

int RoundHalfEvenInt(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = RoundHalfEven(value);
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    if (rounded <= double(INT_MIN))
        return INT_MIN;
    return int(rounded);
}

namespace {
char16_t Unit(QChar c) {
    return c.unicode();
}
char16_t Unit(char16_t c) {
    return c;
}

// Bytes are single-byte text; a byte >= 0x80 is never a digit or a blank.
struct ByteText {
    std::string_view s;
    size_t size() const { return s.size(); }
    char16_t operator[](long long i) const {
        return char16_t(static_cast<unsigned char>(s[size_t(i)]));
    }
};

template <typename Text> int Parse(const Text& text, bool* ok) {
    auto at = [&](long long i) -> char16_t { return Unit(text[i]); };
    const long long size = static_cast<long long>(text.size());
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    long long begin = 0, end = size;
    while (begin < end && blank(at(begin)))
        ++begin;
    while (end > begin && blank(at(end - 1)))
        --end;
    bool negative = false;
    if (begin < end && (at(begin) == u'+' || at(begin) == u'-')) {
        negative = at(begin) == u'-';
        ++begin;
    }
    long long value = 0;
    bool good = begin < end;
    for (long long i = begin; good && i < end; ++i) {
        const char16_t c = at(i);
        if (c < u'0' || c > u'9') {
            good = false;
            break;
        }
        value = value * 10 + (c - u'0');
        if (value > 1LL + INT_MAX)
            good = false;
    }
    if (good) {
        if (negative)
            value = -value;
        if (value > INT_MAX || value < INT_MIN)
            good = false;
    }
    if (ok)
        *ok = good;
    return good ? int(value) : 0;
}
} // namespace

int ParseVbInt(QStringView text, bool* ok) {
    return Parse(text, ok);
}

int ParseVbInt(std::string_view bytes, bool* ok) {
    return Parse(ByteText{bytes}, ok);
}

namespace {
template <typename Text> bool Decimal(const Text& text) {
    const long long size = static_cast<long long>(text.size());
    auto at = [&](long long i) -> char16_t { return i < size ? Unit(text[i]) : u'\0'; };
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    long long begin = 0, end = size;
    while (begin < end && blank(at(begin)))
        ++begin;
    while (end > begin && blank(at(end - 1)))
        --end;
    long long i = begin;
    if (i < end && (at(i) == u'+' || at(i) == u'-'))
        ++i;
    long long digits = 0;
    for (; i < end && digit(at(i)); ++i)
        ++digits;
    if (i < end && at(i) == u'.')
        for (++i; i < end && digit(at(i)); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < end && (at(i) == u'e' || at(i) == u'E')) {
        ++i;
        if (i < end && (at(i) == u'+' || at(i) == u'-'))
            ++i;
        const long long exponent = i;
        while (i < end && digit(at(i)))
            ++i;
        if (i == exponent)
            return false;
    }
    return i == end;
}
} // namespace

bool IsDecimalText(std::string_view bytes) {
    return Decimal(ByteText{bytes});
}

bool IsDecimalText(QStringView text) {
    return Decimal(text);
}

std::optional<double> ReadDecimal(std::string_view bytes) {
    if (!IsDecimalText(bytes))
        return std::nullopt;
    // strtod in the C locale whatever the process's locale is; it rounds a value too small for a
    // double to 0 and gives infinity for one too large.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const double value = strtod_l(std::string(bytes).c_str(), nullptr, c);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ReadDecimal(QStringView text) {
    // Decimal text is ASCII: anything else is refused before it is turned into bytes.
    if (!IsDecimalText(text))
        return std::nullopt;
    const QByteArray bytes = text.toLatin1();
    return ReadDecimal(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
