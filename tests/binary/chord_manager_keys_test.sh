#!/usr/bin/env bash
# Enter and Escape in the Chord Manager of the real program, which names no default and no
# cancel button: with a chord type chosen, Enter, Enter deletes nothing and asks nothing, and
# Escape leaves the window open.
source "$(dirname "$0")/lib.sh"
start_main
send_keys "$QF_MAIN" ctrl+F3
chords=$(wait_window '^Quillfret - Chord Manager$')
types="$QF_BIN_DIR/chordtypes"
for ((i = 0; i < 50; i++)); do [ -n "$(ls -A "$types" 2>/dev/null)" ] && break; sleep 0.1; done
[ -n "$(ls -A "$types")" ] || fail "the Chord Manager wrote no chord types"
cp -a "$types" "$QF_TMP/types"

# Tab goes from the tab bar to the key list and then to the type list; Down chooses a type.
send_keys "$chords" Tab Tab Down Return Return
sleep 1
if ! diff -r "$QF_TMP/types" "$types" >/dev/null; then
    cp -a "$QF_TMP/types/." "$types/"
    fail "Enter, Enter deleted a chord type"
fi
! xdotool search --onlyvisible --name '^Quillfret for Windows$' >/dev/null || fail "Enter asked"

send_keys "$chords" Escape
sleep 0.5
xdotool search --onlyvisible --name '^Quillfret - Chord Manager$' | grep -qx "$chords" ||
    fail "Escape closed the Chord Manager"
close_window "$chords"
end_program "$QF_MAIN"
echo "1 passed, 0 failed"
