/*
 * Checks how a Qt key event becomes a Windows virtual key code plus a shift mask. Events without a
 * scan code are translated from the Qt key and its modifiers; with a scan code, the physical key
 * decides for digits and punctuation, whatever symbol the layout puts there.
 */
#include "platform/keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
// A scan code of 0 means none is known, so the translation has only the Qt key and modifiers to go
// on.
VirtualKey Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, quint32 scan = 0) {
    return TranslateKey(QKeyEvent(QEvent::KeyPress, qtKey, mods, scan, 0, 0));
}
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kPad = Qt::KeypadModifier;
} // namespace

// Letters and digits have their ASCII codes, so "9" is 57, while the keypad counts from 96, so its
// 9 is 105. Keypad Delete and keypad Period are the same physical key with different codes, 46 and
// 110, because Qt reports them as different keys. A key with no entry, such as Eacute, gives 0.
TEST(TranslateKey, Table) {
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        int vk;
    } cases[] = {
        {Qt::Key_A, {}, 65},
        {Qt::Key_Z, {}, 90},
        {Qt::Key_0, {}, 48},
        {Qt::Key_9, {}, 57},
        {Qt::Key_0, kPad, 96},
        {Qt::Key_9, kPad, 105},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, kPad, 13},
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Tab, {}, 9},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Space, {}, 32},
        {Qt::Key_PageUp, {}, 33},
        {Qt::Key_PageDown, {}, 34},
        {Qt::Key_End, {}, 35},
        {Qt::Key_Home, {}, 36},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_Insert, {}, 45},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_Delete, kPad, 46},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_Semicolon, {}, 186},
        {Qt::Key_Equal, {}, 187},
        {Qt::Key_Comma, {}, 188},
        {Qt::Key_Minus, {}, 189},
        {Qt::Key_Period, {}, 190},
        {Qt::Key_Slash, {}, 191},
        {Qt::Key_QuoteLeft, {}, 192},
        {Qt::Key_BracketLeft, {}, 219},
        {Qt::Key_Backslash, {}, 220},
        {Qt::Key_BracketRight, {}, 221},
        {Qt::Key_Apostrophe, {}, 222},
        {Qt::Key_Asterisk, kPad, 106},
        {Qt::Key_Plus, kPad, 107},
        {Qt::Key_Minus, kPad, 109},
        {Qt::Key_Period, kPad, 110},
        {Qt::Key_Slash, kPad, 111},
        {Qt::Key_Home, kPad, 36},
        {Qt::Key_Shift, kShift, 16},
        {Qt::Key_Control, Qt::ControlModifier, 17},
        {Qt::Key_Alt, Qt::AltModifier, 18},
        // Shifted symbols (no scan code) come back to their base key.
        {Qt::Key_Exclam, kShift, 49},
        {Qt::Key_ParenRight, kShift, 48},
        {Qt::Key_Percent, kShift, 53},
        {Qt::Key_Ampersand, kShift, 55},
        {Qt::Key_ParenLeft, kShift, 57},
        {Qt::Key_Colon, kShift, 186},
        {Qt::Key_Greater, kShift, 190},
        {Qt::Key_QuoteDbl, kShift, 222},
        {Qt::Key_Bar, kShift, 220},
        {Qt::Key_Question, kShift, 191},
        {Qt::Key_BraceLeft, kShift, 219},
        {Qt::Key_Eacute, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Key(c.qt, c.mods).code, c.vk) << std::hex << c.qt;
}

// Shift is 1, Control 2 and Alt 4, added together, so all three give 7. Meta and the keypad flag
// add nothing.
TEST(TranslateKey, ShiftSet) {
    EXPECT_EQ(Key(Qt::Key_1).shift, 0);
    EXPECT_EQ(Key(Qt::Key_Exclam, kShift).shift, 1);
    EXPECT_EQ(Key(Qt::Key_1, Qt::ControlModifier).shift, 2);
    EXPECT_EQ(Key(Qt::Key_1, Qt::AltModifier).shift, 4);
    EXPECT_EQ(Key(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier).shift, 7);
    EXPECT_EQ(Key(Qt::Key_A, Qt::MetaModifier).shift, 0);
    EXPECT_EQ(Key(Qt::Key_5, kPad).shift, 0);
    // Qt reports Shift+Tab as its own key, Backtab. It comes back as Tab (9) with the Shift bit
    // set, even when the event carries no Shift modifier.
    EXPECT_EQ(Key(Qt::Key_Backtab, kShift), (VirtualKey{9, 1}));
    EXPECT_EQ(Key(Qt::Key_Backtab), (VirtualKey{9, 1}));
}

// Keycode 11 is one past the main-row 1, so "@" there becomes "2", code 50. Keypad keycode 87 lies
// outside that row, and its 1 becomes 96 + 1 = 97.
TEST(TranslateKey, ScanCodeGivesTheBaseKey) {
    // X11 keycodes: the main-row 1 is 10, 0 is 19; ";" 47; "'" 48; "/" 61.
    EXPECT_EQ(Key(Qt::Key_At, kShift, 11), (VirtualKey{50, 1}));
    // Zero comes last in the row, after 9 on keycode 18, so it cannot be found by counting up from
    // "1".
    EXPECT_EQ(Key(Qt::Key_ParenRight, kShift, 19), (VirtualKey{48, 1}));
    // An AZERTY top row: unshifted "&" on the 1 key is still VK '1'.
    EXPECT_EQ(Key(Qt::Key_Ampersand, {}, 10).code, 49);
    EXPECT_EQ(Key(Qt::Key_Colon, kShift, 47).code, 186);
    // A dead key names an accent, not a base key, so the keycode supplies the answer.
    EXPECT_EQ(Key(Qt::Key_Dead_Acute, {}, 48).code, 222);
    EXPECT_EQ(Key(Qt::Key_Question, kShift, 61).code, 191);
    // Letters follow the layout: AZERTY's M sits on keycode 47.
    EXPECT_EQ(Key(Qt::Key_M, {}, 47).code, 77);
    // The keypad is not the main row, whatever its keycode.
    EXPECT_EQ(Key(Qt::Key_1, kPad, 87).code, 97);
}
