#pragma once
// Language lines of the scale window (285 to 290) and the tuning window (303 to 315), and the
// layout unit of both windows.
#include <QRect>
#include <QStringList>

// Lines first .. first + count - 1 of lang.qfl, as far as the file reaches: reading stops at
// the first line it lacks, so what comes back may be shorter (empty without a file).
QStringList ManagerLanguageBlock(int first, int count);

inline constexpr int ScaleManagerFirstLine = 285;
inline constexpr int ScaleManagerLineCount = 6;
inline constexpr int TuningManagerFirstLine = 303;
inline constexpr int TuningManagerLineCount = 13;

namespace scales_layout {
// The windows are designed in twips, 15 to a pixel.
constexpr int Px(int twips) { return twips / 15; }
inline QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
} // namespace scales_layout
