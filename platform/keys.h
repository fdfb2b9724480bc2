#pragma once
// Keys as the program knows them: Windows virtual-key codes plus a Shift set (1 Shift, 2 Ctrl,
// 4 Alt). Qt's key codes are not virtual-key codes (Key_Period 0x2E is VK_DELETE, Shift+1 arrives
// as Key_Exclam 0x21 = VK_PRIOR), so every key event goes through this one explicit table.
#include <Qt>

class QKeyEvent;

enum VbShift : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

struct VirtualKey {
    int code = 0;  // 0 for a key the table does not know
    int shift = 0; // sum of VbShift
    bool operator==(const VirtualKey&) const = default;
};

// The table:
//   letters 65-90; main-row digits 48-57 whatever the Shift state; keypad digits 96-105;
//   Return and keypad Enter 13; Backspace 8, Tab (and Shift+Tab) 9, Esc 27, Space 32,
//   PageUp/PageDown 33/34, End 35, Home 36, arrows 37-40, Insert 45, Delete 46 (keypad too),
//   F1-F24 112-135; Shift/Ctrl/Alt 16/17/18, Pause 19, CapsLock 20, NumLock 144, ScrollLock 145;
//   punctuation to the OEM codes: ; 186, = 187, , 188, - 189, . 190, / 191, ` 192, [ 219,
//   \ 220, ] 221, ' 222, and the 102nd key (<> on European keyboards) 226;
//   keypad * 106, + 107, - 109, decimal 110, / 111.
// Where the event carries a native scan code (X11 and Wayland keycodes), the main-row digits and
// punctuation are taken from the key's position, so that a shifted key ("!", ":", dead keys)
// gives its base key, as Windows does; without one, US shifted symbols are mapped back to their
// base key. Meta and the keypad flag are not part of the Shift set.
VirtualKey TranslateKey(const QKeyEvent& event);
// The same from the parts of an event.
VirtualKey TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
// The Shift set of Qt modifiers.
int VbShiftOf(Qt::KeyboardModifiers modifiers);
