#pragma once
// Windows-1252, the single-byte text of every data file, with a table of our own (Qt 6 has no
// such codec without ICU). Bytes 0x80-0x9F map to their 27 code points (0x80 is the euro sign);
// every other byte equals Latin-1. The 5 bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to U+0081, U+008D, U+008F, U+0090, U+009D and back, so that any file reads and
// writes back unchanged. "²" is the byte 0xB2.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The character of a byte.
char16_t Cp1252ToUnicode(unsigned char byte);
// The byte of a character, or -1 when Windows-1252 cannot hold it.
int UnicodeToCp1252(char32_t codePoint);

// Takes a QByteArray, std::string or std::string_view alike.
QString DecodeCp1252(QByteArrayView bytes);

// Encodes text; a character that cannot be held becomes "?" and, when `unencodable` is given, is
// appended to it once (so that a window can name what it refuses).
QByteArray EncodeCp1252(QStringView text, QString* unencodable = nullptr);
std::string EncodeCp1252String(QStringView text, QString* unencodable = nullptr);

// Whether every character of the text can be held. Text fields that feed the document refuse
// anything else, so that nothing turns into "?" on save.
bool IsCp1252Text(QStringView text);
