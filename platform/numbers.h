#pragma once
// Numbers as the program reads and rounds them.
#include <QStringView>

#include <optional>
#include <string_view>

// "Nearest" everywhere in the program: a half goes to the even neighbour (312.5 -> 312,
// 313.5 -> 314, -2.5 -> -2). NaN and infinities come back unchanged.
double RoundHalfEven(double value);
// The same, as an int; NaN gives 0 and values beyond int's range are clamped to it.
int RoundHalfEvenInt(double value);

// Lenient text-to-number for cells, list items and file lines: blanks (spaces, tabs) around the
// number are allowed, then an optional sign directly before one or more decimal digits; nothing
// else. "13" and " 13 " read alike; "", "1 3", "x", "1.5", "0x10" and a value beyond int's range
// are not numbers: *ok is set to false and 0 is returned.
int ParseVbInt(QStringView text, bool* ok = nullptr);
int ParseVbInt(std::string_view bytes, bool* ok = nullptr);

// Plain decimal notation as boxes, cells and file lines give it: blanks (spaces, tabs) around,
// an optional sign, digits with an optional decimal point (at least one digit), an optional
// exponent. Checked in one pass, so that no text, however long, takes more than its length.
bool IsDecimalText(std::string_view bytes);
bool IsDecimalText(QStringView text);

// The number that plain decimal notation (above) writes, read the same in every locale: the
// decimal point is always ".", whatever the user's locale says (the C library's readers follow
// it once Qt has set it at start-up). nullopt for any other text and for a value beyond double's
// range.
std::optional<double> ReadDecimal(std::string_view bytes);
std::optional<double> ReadDecimal(QStringView text);
