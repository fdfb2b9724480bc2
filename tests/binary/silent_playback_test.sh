#!/usr/bin/env bash
# A long playback of a sample into the built-in synthesizer on a machine where no audio output
# opens (or with one): every note reaches the MIDI log, and nothing more reaches standard error
# than what the start-up printed (at most the one line about the missing output).
source "$(dirname "$0")/lib.sh"
start_main "$QF_BIN_DIR/Sample Tablature/Acoustic.qf3"
wid=$QF_MAIN
sleep 0.5
printed=$(wc -c <"$QF_TMP/stderr")
notes() { grep -cE ' 9[0-9A-F] [0-7][0-9A-F] [1-7][0-9A-F]$' "$QF300_MIDI_LOG" || true; }
send_keys "$wid" F5
before=$(notes)
for second in 1 2 3 4 5 6; do
    sleep 1
    now=$(notes)
    [ "$now" -gt "$before" ] || fail "no notes played in second $second"
    before=$now
done
send_keys "$wid" F6
sleep 0.3
[ "$(wc -c <"$QF_TMP/stderr")" = "$printed" ] ||
    fail "playback printed: $(tail -c +$((printed + 1)) "$QF_TMP/stderr" | head -n 3)"
said=$(grep -c "no audio output" "$QF_TMP/stderr" || true)
[ "$said" -le 1 ] || fail "the missing audio output was reported $said times"
end_program "$wid"
echo "1 passed, 0 failed"
