#include "platform/vb_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// Windows system colours (index in the low byte). Each one the windows use has a value of its own,
// so that a drawing in one of them stands out from the others (ticks in the application workspace
// colour on a button-face ground, a dark shadow line on a highlight). Where the palette has a
// matching role it gives the colour; the application workspace, which Qt has no role for, takes
// the classic Windows grey.
QRgb SystemColor(std::uint32_t index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0x05: // vbWindowBackground
        return palette.color(QPalette::Base).rgb();
    case 0x08: // vbWindowText
        return palette.color(QPalette::Text).rgb();
    case 0x0C: // vbApplicationWorkspace
        return qRgb(171, 171, 171);
    case 0x0D: // vbHighlight
        return palette.color(QPalette::Highlight).rgb();
    case 0x0E: // vbHighlightText
        return palette.color(QPalette::HighlightedText).rgb();
    case 0x10: // vbButtonShadow
        return palette.color(QPalette::Dark).rgb();
    case 0x11: // vbGrayText
        return palette.color(QPalette::Disabled, QPalette::Text).rgb();
    case 0x12: // vbButtonText
        return palette.color(QPalette::ButtonText).rgb();
    case 0x14: // vb3DHighlight
        return palette.color(QPalette::Light).rgb();
    case 0x15: // vb3DDKShadow
        return palette.color(QPalette::Shadow).rgb();
    case 0x17: // vbInfoText
        return palette.color(QPalette::ToolTipText).rgb();
    case 0x18: // vbInfoBackground
        return palette.color(QPalette::ToolTipBase).rgb();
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
