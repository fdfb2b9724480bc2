#!/usr/bin/env bash
# F5 plays the new document (one empty staff at tempo 480) from the MIDI log's point of view:
# 33 columns 125 ms apart with no drift, then every note off one interval after the last; F6 in
# the middle of a second run switches every note off and nothing follows.
source "$(dirname "$0")/lib.sh"
start_main
wid=$QF_MAIN
# The schedule is checked from the first tick on: the start-up's work is done first.
wait_idle

# log_messages FROM: the message lines (time in microseconds, three bytes) after line FROM.
log_messages() { tail -n +"$(($1 + 1))" "$QF300_MIDI_LOG" | grep -E '^[0-9]+ '; }
# messages_since FROM COUNT: whether COUNT messages came after line FROM.
messages_since() { [ "$(log_messages "$1" | wc -l)" -ge "$2" ]; }
# wait_messages FROM COUNT: waits until COUNT messages came after line FROM.
wait_messages() {
    wait_until messages_since "$1" "$2" ||
        fail "expected $2 messages, saw $(log_messages "$1" | wc -l)"
}
# offs_since FROM: whether every note was switched off after line FROM.
offs_since() { [ "$(log_messages "$1" | grep -cE ' B[0-9A-F] 7[8B] 00$')" -ge 32 ]; }

mark=$(wc -l <"$QF300_MIDI_LOG")
send_keys "$wid" F5
wait_messages "$mark" $((33 * 4 + 32))
# Only absence shows that nothing follows the end, and a timer that went on would tick every
# 125 ms: a short while gives it its turns. A busy machine can hide the fault this way, but
# never fail a sound playback.
sleep 0.3
log_messages "$mark" >"$QF_TMP/play"
[ "$(wc -l <"$QF_TMP/play")" = $((33 * 4 + 32)) ] || fail "$(wc -l <"$QF_TMP/play") messages"
# Each tick of the empty staff sends the track's programs, starting with "B0 00 00"; the end
# starts with "B0 78 00". Tick k is checked against the schedule t0 + k * 125 ms, t0 taken from
# the least delayed tick: a busy machine stalls some ticks (by tens of ms with the sanitizers),
# but the ticks after a stall are back on time, so the median offset of the last ten ticks is
# that of the first ten: nothing adds up.
awk -v interval=125000 '
    $2 $3 $4 == "B00000" && !ended { starts[++n] = $1 }
    $2 $3 $4 == "B07800" && !ended { starts[++n] = $1; ended = 1 }
    ended { offs++ }
    END {
        if (n != 34) { print "ticks: " n; exit 1 }
        if (offs != 32) { print "the end sent " offs " messages"; exit 1 }
        for (k = 1; k <= 34; k++) {
            d[k] = (starts[k] - k * interval) / 1000
            if (k == 1 || d[k] < least) least = d[k]
        }
        for (k = 1; k <= 34; k++) d[k] -= least
        first = median(d, 1, 10); lastTen = median(d, 25, 34)
        if (lastTen - first > 10 || first - lastTen > 10) {
            print "drift: " first " ms, then " lastTen " ms"; exit 1
        }
    }
    function median(a, from, to,    v, i, j, m, x) {
        m = 0
        for (i = from; i <= to; i++) v[++m] = a[i]
        for (i = 2; i <= m; i++) {
            x = v[i]
            for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]
            v[j + 1] = x
        }
        return (v[int((m + 1) / 2)] + v[int(m / 2) + 1]) / 2
    }' "$QF_TMP/play" || fail "the schedule of F5"
grep -qvE ' (B[0-9A-F] 00 00|C[0-9A-F] 18 00|B[0-9A-F] 7[8B] 00)$' "$QF_TMP/play" &&
    fail "a message other than programs and notes-off"

mark=$(wc -l <"$QF300_MIDI_LOG")
send_keys "$wid" F5
wait_messages "$mark" 12
send_keys "$wid" F6
# However late a busy machine handles F6, its notes-off come; then nothing may follow them
# (absence again: a while of several ticks).
wait_until offs_since "$mark" || fail "F6 switched no notes off"
sleep 0.6
log_messages "$mark" >"$QF_TMP/stop"
offs=$(tail -n 32 "$QF_TMP/stop" | grep -cE ' B[0-9A-F] 7[8B] 00$')
[ "$offs" = 32 ] || fail "F6 did not end with every note off"
[ $(($(wc -l <"$QF_TMP/stop") % 4)) = 0 ] || fail "F6 cut a tick or something followed it"

end_program "$wid"
echo "1 passed, 0 failed"
