#pragma once
// Language lines of the scale window (285 to 290) and the tuning window (303 to 315), read with
// LanguageBlock, and the layout unit of both windows.
#include <QRect>

inline constexpr int ScaleManagerFirstLine = 285;
inline constexpr int ScaleManagerLineCount = 6;
inline constexpr int TuningManagerFirstLine = 303;
inline constexpr int TuningManagerLineCount = 13;

namespace scales_layout {
// The windows are designed in twips, 15 to a pixel.
constexpr int Px(int twips) {
    return twips / 15;
}
inline QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
} // namespace scales_layout
