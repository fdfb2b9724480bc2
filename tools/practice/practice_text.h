#pragma once
// Small readers shared by the practice tools' files and boxes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// Lines ended by CR LF, a lone CR or a lone LF (files edited on any desktop read alike); a last
// line without an end still counts.
std::vector<QByteArray> SplitAnyLineEnds(QByteArrayView bytes);

// A number as a box or a file line gives it: blanks around it, an optional sign, digits with
// an optional decimal point; nullopt for anything else (also an empty text).
std::optional<double> ReadNumber(const QString& text);

// The same, rounded to the nearest whole number (a half to the even neighbour) and kept only
// when it lies in first..last.
std::optional<int> ReadWholeNumber(const QString& text, int first, int last);
