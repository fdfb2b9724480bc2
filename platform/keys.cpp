#include "platform/keys.h"

#include <QKeyEvent>

namespace {
// X11/Wayland (evdev + 8) keycodes of the keys whose virtual-key code does not depend on Shift.
int FromScanCode(quint32 code) {
    switch (code) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        return '1' + int(code - 10);
    case 19:
        return '0';
    case 20:
        return 189; // minus
    case 21:
        return 187; // equal
    case 34:
        return 219; // bracket left
    case 35:
        return 221; // bracket right
    case 47:
        return 186; // semicolon
    case 48:
        return 222; // apostrophe
    case 49:
        return 192; // grave
    case 51:
        return 220; // backslash
    case 59:
        return 188; // comma
    case 60:
        return 190; // period
    case 61:
        return 191; // slash
    case 94:
        return 226; // the 102nd key
    default:
        return 0;
    }
}

int Keypad(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0; // Enter, Delete, arrows and the rest as on the main block
    }
}

int Plain(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65-90
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // 48-57
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // Punctuation, and (US layout) its shifted symbols mapped back to the base key.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
    case Qt::Key_Dead_Grave:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
    case Qt::Key_Dead_Acute:
        return 222;
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Circumflex:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}
} // namespace

int VbShiftOf(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

VirtualKey TranslateKey(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    VirtualKey result;
    result.shift = VbShiftOf(modifiers);
    if (key == Qt::Key_Backtab) // Qt folds Shift into the key; Windows sends Shift+Tab
        result.shift |= vbShiftMask;
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = Keypad(key)) {
            result.code = code;
            return result;
        }
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        result.code = key; // letters follow the layout (M sits where US has ";" on AZERTY)
        return result;
    } else if (const int code = FromScanCode(scanCode)) {
        result.code = code;
        return result;
    }
    result.code = Plain(key);
    return result;
}

VirtualKey TranslateKey(const QKeyEvent& event) {
    return TranslateKey(event.key(), event.modifiers(), event.nativeScanCode());
}
