#include "platform/vb_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// The few Windows system colours (index in the low byte) a VB form uses, from the palette.
QRgb SystemColor(std::uint32_t index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0x05: // vbWindowBackground
        return palette.color(QPalette::Base).rgb();
    case 0x08: // vbWindowText
        return palette.color(QPalette::Text).rgb();
    case 0x0D: // vbHighlight
        return palette.color(QPalette::Highlight).rgb();
    case 0x0E: // vbHighlightText
        return palette.color(QPalette::HighlightedText).rgb();
    case 0x11: // vbGrayText
        return palette.color(QPalette::Disabled, QPalette::Text).rgb();
    case 0x12: // vbButtonText
        return palette.color(QPalette::ButtonText).rgb();
    case 0x0F: // vbButtonFace
    default:
        return palette.color(QPalette::Button).rgb();
    }
}
} // namespace

QRgb VbColorRgb(std::uint32_t vbColor) {
    if (vbColor & 0x80000000u)
        return SystemColor(vbColor & 0xFF);
    return qRgb(int(vbColor & 0xFF), int((vbColor >> 8) & 0xFF), int((vbColor >> 16) & 0xFF));
}

QColor VbColor(std::uint32_t vbColor) {
    return QColor(VbColorRgb(vbColor));
}

std::uint32_t ToVbColor(QRgb rgb) {
    return VbRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
