#!/usr/bin/env bash
# On the real machine's devices the MIDI log of a start-up holds the two opens of the built-in
# synthesizer with their program changes, then the third program change, and nothing else; a
# machine without audio output says so once on standard error, in our words only, and goes on.
source "$(dirname "$0")/lib.sh"
start_main
wid=$QF_MAIN
expected="OPEN 0|B0 00 00|C0 18 00|CLOSE|OPEN 0|B0 00 00|C0 18 00|B0 00 00|C0 18 00|"
seen=$(sed -E 's/^[0-9]+ //' "$QF300_MIDI_LOG" | tr '\n' '|')
[ "$seen" = "$expected" ] || fail "start-up log: $seen"
grep -vqE '^(OPEN -?[0-9]+|CLOSE|[0-9]+ [89A-F][0-9A-F] [0-7][0-9A-F] [0-7][0-9A-F])$' \
    "$QF300_MIDI_LOG" && fail "a log line out of form"
silent=$(grep -c "no audio output" "$QF_TMP/stderr" || true)
[ "$silent" -le 1 ] || fail "the missing audio output was reported $silent times"
grep -m 1 '^ALSA lib' "$QF_TMP/stderr" && fail "the ALSA library's own reports were printed"
end_program "$wid"
echo "1 passed, 0 failed"
