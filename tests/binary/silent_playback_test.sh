#!/usr/bin/env bash
# A long playback of a sample into the built-in synthesizer on a machine where no audio output
# opens (or with one): the notes reach the MIDI log for as long as it plays, and nothing reaches
# standard error but what the synthesizer's start says (at most one line about the missing
# output).
source "$(dirname "$0")/lib.sh"
start_main "$QF_BIN_DIR/Sample Tablature/Acoustic.qf3"
wid=$QF_MAIN
mark=$(wc -l <"$QF300_MIDI_LOG")
# notes: the times (microseconds) of the note-ons sent since the mark.
notes() { tail -n +"$((mark + 1))" "$QF300_MIDI_LOG" | awk '$2 ~ /^9/ && $4 != "00" {print $1}'; }
# played_for SECONDS: whether the notes sent span that long, by the program's own clock.
played_for() { [ "$(notes | awk 'NR == 1 {first = $1} END {print int(($1 - first) / 1e6)}')" -ge "$1" ]; }
send_keys "$wid" F5
wait_until played_for 6 || fail "the playback did not go on for six seconds: $(notes | wc -l) notes"
# The sample has notes in every second: a gap of two is the playback held up.
gap=$(notes | awk 'NR > 1 && $1 - last > gap {gap = $1 - last} {last = $1} END {print int(gap / 1e3)}')
[ "$gap" -lt 2000 ] || fail "no notes for $gap ms"
offs=$(sent "BF 7B 00")
send_keys "$wid" F6
wait_for "BF 7B 00" $((offs + 1))
# What the synthesizer's start says (on a busy machine it may come after the window) is the
# start-up's; nothing else may be printed.
said=$(grep -c "no audio output" "$QF_TMP/stderr" || true)
[ "$said" -le 1 ] || fail "the missing audio output was reported $said times"
other=$(grep -vE '^Quillfret: no (audio output|General MIDI SoundFont)' "$QF_TMP/stderr" || true)
[ -z "$other" ] || fail "the program printed: $(head -n 3 <<<"$other")"
end_program "$wid"
echo "1 passed, 0 failed"
