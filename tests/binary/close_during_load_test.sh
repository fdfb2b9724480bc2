#!/usr/bin/env bash
# Closing the main window while the built-in synthesizer's SoundFont still loads (held back for
# a minute) asks the save question first, and then the program ends without waiting for the
# load: within half a second of the time it takes to end once the sounds have loaded.
source "$(dirname "$0")/lib.sh"
paced_audio "$QF_TMP/audio.raw"

# closing_takes: closes the main window, answers No to the save question and leaves in
# CLOSING_MS how long after the window went the process ended, polled as closely as the machine
# allows.
closing_takes() {
    local question gone ended
    close_window "$QF_MAIN"
    question=$(wait_window '^Quillfret for Windows$')
    send_keys "$question" n
    while shown "$QF_MAIN"; do kill -0 "$QF_PID" 2>/dev/null || break; done
    gone=$(date +%s%N)
    while kill -0 "$QF_PID" 2>/dev/null &&
        [ "$(awk '{print $3}' "/proc/$QF_PID/stat" 2>/dev/null)" != Z ]; do
        (($(date +%s%N) - gone < 30000000000)) || fail "qf300 still runs 30 s after its window went"
    done
    ended=$(date +%s%N)
    wait_exit
    [ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "exit status $QF_STATUS"; }
    CLOSING_MS=$(((ended - gone) / 1000000))
}

# What the ending costs anyway (a sanitizer build's leak check, on a busy machine): closed at
# rest, the sounds loaded.
start_main
wait_idle
closing_takes
rest=$CLOSING_MS
QF300_TEST_SOUNDFONT_DELAY_MS=60000 start_main
send_keys "$QF_MAIN" 5
closing_takes
loading=$CLOSING_MS
echo "qf300 ended $rest ms after its window went at rest, $loading ms while its sounds load"
[ $((loading - rest)) -le 500 ] || fail "the load held the end back $((loading - rest)) ms"
echo "1 passed, 0 failed"
