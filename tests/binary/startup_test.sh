#!/usr/bin/env bash
# The program starts on the saved device, shows its main window, and closing that window asks
# the save question; No ends it with status 0 after switching every note off.
source "$(dirname "$0")/lib.sh"
start_main
has_icon "$QF_MAIN" || fail "the main window has no icon"
# The program's own picture (qf300.png), not a stand-in of the desktop's. Read whole first: a grep
# that stops at the first line would end xprop's long output with a broken pipe.
icon=$(xprop -id "$QF_MAIN" _NET_WM_ICON)
grep -q 'Icon (128 x 128)' <<<"$icon" || fail "the main window's icon is not the program's picture"
# The class that the installed launchers name (StartupWMClass).
[ "$(xprop -notype -id "$QF_MAIN" WM_CLASS)" = 'WM_CLASS = "qf300", "qf300"' ] ||
    fail "window class: $(xprop -id "$QF_MAIN" WM_CLASS)"
end_program "$QF_MAIN"
first=$(grep -m 3 -E '^(OPEN|CLOSE)' "$QF300_MIDI_LOG" | tr '\n' ' ')
[ "$first" = "OPEN 0 CLOSE OPEN 0 " ] || fail "start-up opened: $first"
[ "$(tail -n 1 "$QF300_MIDI_LOG")" = CLOSE ] || fail "the output was not closed last"
offs=$(grep -cE ' B[0-9A-F] 7[8B] 00$' "$QF300_MIDI_LOG")
[ "$offs" = 32 ] || fail "expected 32 notes-off messages, saw $offs"
echo "1 passed, 0 failed"
