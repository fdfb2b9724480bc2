#!/usr/bin/env bash
# A long playback of a sample into the built-in synthesizer on a machine where no audio output
# opens (or with one): the notes reach the MIDI log for as long as it plays, and nothing more
# reaches standard error than what the start-up printed (at most the one line about the missing
# output).
source "$(dirname "$0")/lib.sh"
start_main "$QF_BIN_DIR/Sample Tablature/Acoustic.qf3"
wid=$QF_MAIN
# What the start-up prints (the synthesizer's start, after the window) is there once it is over.
wait_idle
printed=$(wc -c <"$QF_TMP/stderr")
mark=$(wc -l <"$QF300_MIDI_LOG")
# notes: the times (microseconds) of the note-ons sent since the mark.
notes() { tail -n +"$((mark + 1))" "$QF300_MIDI_LOG" | awk '$2 ~ /^9/ && $4 != "00" {print $1}'; }
# played_for SECONDS: whether the notes sent span that long, by the program's own clock.
played_for() {
    [ "$(notes | awk 'NR == 1 {first = $1} END {print int(($1 - first) / 1e6)}')" -ge "$1" ]
}
send_keys "$wid" F5
wait_until played_for 6 ||
    fail "the playback did not go on for six seconds: $(notes | wc -l) notes"
# The sample has notes in every second: a gap of two is the playback held up.
gap=$(notes | awk 'NR > 1 && $1 - last > gap {gap = $1 - last} {last = $1}
    END {print int(gap / 1e3)}')
[ "$gap" -lt 2000 ] || fail "no notes for $gap ms"
offs=$(sent "BF 7B 00")
send_keys "$wid" F6
wait_for "BF 7B 00" $((offs + 1))
[ "$(wc -c <"$QF_TMP/stderr")" = "$printed" ] ||
    fail "playback printed: $(tail -c +$((printed + 1)) "$QF_TMP/stderr" | head -n 3)"
said=$(grep -c "no audio output" "$QF_TMP/stderr" || true)
[ "$said" -le 1 ] || fail "the missing audio output was reported $said times"
end_program "$wid"
echo "1 passed, 0 failed"
