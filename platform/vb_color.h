#pragma once
// Visual Basic colour values (&H00BBGGRR: red in the low byte) converted in one place.
// &HF2FEFF is RGB(255,254,242). Values with the high bit set (&H8000000F and so on) are Windows
// system colours; they are taken from the application palette.
#include <QColor>
#include <QRgb>

#include <cstdint>

// The VB value of red, green and blue, as VB's RGB() function.
constexpr std::uint32_t VbRgb(int red, int green, int blue) {
    return (std::uint32_t(blue & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) |
           std::uint32_t(red & 0xFF);
}

QRgb VbColorRgb(std::uint32_t vbColor); // opaque
QColor VbColor(std::uint32_t vbColor);
// The VB value of a colour (alpha ignored).
std::uint32_t ToVbColor(QRgb rgb);
