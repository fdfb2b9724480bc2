#!/usr/bin/env bash
# The main window shows when the window manager starts beside the program, as a session does that
# starts its programs with it: ten starts with a document, each on an X server of its own, with
# openbox started at the same moment, then up to half a second later, so that it is still
# starting while the program maps its window on a fast build and on a slow one.
source "$(dirname "$0")/lib.sh"

doc=$QF_TMP/song.qf3
cp "$QF_BIN_DIR/Sample Tablature/Acoustic.qf3" "$doc"

ROUND_X="" ROUND_WM=""
end_round() {
    [ -n "$QF_PID" ] && { kill "$QF_PID" 2>/dev/null; wait "$QF_PID" 2>/dev/null; } || true
    [ -n "$ROUND_WM" ] && { kill "$ROUND_WM" 2>/dev/null; wait "$ROUND_WM" 2>/dev/null; } || true
    [ -n "$ROUND_X" ] && { kill "$ROUND_X" 2>/dev/null; wait "$ROUND_X" 2>/dev/null; } || true
    QF_PID="" ROUND_WM="" ROUND_X=""
}
trap 'end_round; cleanup' EXIT

# shown_normal: a main window of the program is mapped and its window manager keeps it in the
# Normal state.
shown_normal() {
    local wid
    for wid in $(xdotool search --all --pid "$QF_PID" --name '^Quillfret - ' 2>/dev/null); do
        xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable' &&
            xprop -id "$wid" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && return 0
    done
    return 1
}

for round in $(seq 0 9); do
    rm -f "$QF_TMP/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$QF_TMP/display" 2>/dev/null &
    ROUND_X=$!
    wait_until test -s "$QF_TMP/display" || fail "round $round: Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$QF_TMP/display")
    start_qf300 "$doc"
    sleep "$(printf '0.%02d' $((round * 5)))"
    openbox --sm-disable >"$QF_TMP/openbox.log" 2>&1 &
    ROUND_WM=$!
    wait_until shown_normal || fail "round $round: the main window was not shown ($(
        xwininfo -root -tree | grep -i quillfret || echo 'no window'))"
    kill -0 "$QF_PID" 2>/dev/null || fail "round $round: qf300 ended"
    end_round
done
echo "1 passed, 0 failed"
