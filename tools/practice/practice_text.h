#pragma once
// Small readers shared by the practice tools' files and boxes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

// Lines ended by CR LF, a lone CR or a lone LF (files edited on any desktop read alike); a last
// line without an end still counts. Only the first `count` lines are taken, and a line keeps
// at most `maxLength` + 1 bytes, so that a longer one shows by its size.
std::vector<QByteArray> SplitAnyLineEnds(QByteArrayView bytes, std::size_t count,
                                         qsizetype maxLength);
// The first `count` lines of a file, read no further than such lines can reach; nullopt when
// the file cannot be opened or is no regular file.
std::optional<std::vector<QByteArray>> ReadFirstLines(const std::filesystem::path& path,
                                                      std::size_t count, qsizetype maxLength);

// A number as a box or a file line gives it (ReadDecimal), rounded to the nearest whole number
// (a half to the even neighbour) and kept only when it lies in first..last.
std::optional<int> ReadWholeNumber(const QString& text, int first, int last);
