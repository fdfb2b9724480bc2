#!/usr/bin/env bash
# Enter and Escape in the Chord Manager of the real program, which names no default and no
# cancel button: with a chord type chosen, Enter, Enter deletes nothing and asks nothing, and
# Escape leaves the window open.
source "$(dirname "$0")/lib.sh"
start_main
send_keys "$QF_MAIN" ctrl+F3
chords=$(wait_window '^Quillfret - Chord Manager$')
types="$QF_BIN_DIR/chordtypes"
has_types() { [ -n "$(ls -A "$types" 2>/dev/null)" ]; }
wait_until has_types || fail "the Chord Manager wrote no chord types"
cp -a "$types" "$QF_TMP/types"

# Tab goes from the tab bar to the key list and then to the type list; Down chooses a type. The
# close that follows the keys is handled after them: once the window has gone, they were.
send_keys "$chords" Tab Tab Down Return Return
close_window "$chords"
asked() { xdotool search --onlyvisible --name '^Quillfret for Windows$' >/dev/null; }
gone_or_asked() { hidden "$chords" || asked; }
wait_until gone_or_asked || fail "the Chord Manager did not close"
asked && fail "Enter asked"
if ! diff -r "$QF_TMP/types" "$types" >/dev/null; then
    cp -a "$QF_TMP/types/." "$types/"
    fail "Enter, Enter deleted a chord type"
fi

# Opened again, nothing sounds until a type is chosen: the keys after Escape choose one, and the
# chord sounds only if the window is still there to take them.
send_keys "$QF_MAIN" ctrl+F3
chords=$(wait_window '^Quillfret - Chord Manager$')
notes() { grep -cE ' 9E [0-7][0-9A-F] [1-7][0-9A-F]$' "$QF300_MIDI_LOG" || true; }
before=$(notes)
send_keys "$chords" Escape Tab Tab Down
sounded() { [ "$(notes)" -gt "$before" ]; }
wait_until sounded || fail "Escape closed the Chord Manager"
shown "$chords" || fail "Escape closed the Chord Manager"
close_window "$chords"
wait_gone "$chords"
end_program "$QF_MAIN"
echo "1 passed, 0 failed"
