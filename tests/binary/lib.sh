# Helpers for tests that drive the real binaries under X (sourced by the *_test.sh scripts).
# Each test gets a private settings folder and a MIDI log; every wait is bounded.
set -euo pipefail
: "${QF_BIN_DIR:?}" "${QF_TEST_TOOLS:?}"
QF_TMP=$(mktemp -d)
export XDG_CONFIG_HOME=$QF_TMP/config
export QF300_MIDI_LOG=$QF_TMP/midi.log
mkdir -p "$XDG_CONFIG_HOME"
QF_PID=""
source "$(dirname "${BASH_SOURCE[0]}")/window_manager.sh"
cleanup() {
    [ -n "$QF_PID" ] && kill "$QF_PID" 2>/dev/null || true
    stop_window_manager
    rm -rf "$QF_TMP"
}
trap cleanup EXIT
# The run's window manager (cmake/run-tests.sh starts one), or the test's own.
start_window_manager "$QF_TMP/openbox.log" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_until COMMAND...: runs the command every tenth of a second until it succeeds; fails (status
# 1) once QF_WAIT seconds have passed without.
wait_until() {
    local end=$((SECONDS + QF_WAIT))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# start_qf300 [args...]: starts the program in the background; QF_PID holds its process id.
start_qf300() {
    "$QF_BIN_DIR/qf300" "$@" >"$QF_TMP/stdout" 2>"$QF_TMP/stderr" &
    QF_PID=$!
}

# wait_window REGEX: prints the id of the first window of the started program whose name
# matches: the tests of a run share one display, and a window of a program that just ended may
# still be listed.
wait_window() {
    local pattern=$1 end=$((SECONDS + QF_WAIT)) wid
    while ((SECONDS < end)); do
        wid=$(xdotool search --all --onlyvisible --pid "$QF_PID" --name "$pattern" 2>/dev/null |
            head -n 1) || true
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        kill -0 "$QF_PID" 2>/dev/null || { cat "$QF_TMP/stderr" >&2; fail "qf300 ended early"; }
        sleep 0.1
    done
    fail "no window named $pattern"
}

# shown WID: whether the window is shown.
shown() { grep -qx "$1" <<<"$(xdotool search --onlyvisible --name '' 2>/dev/null || true)"; }

# wait_gone WID: waits until the window is no longer shown.
wait_gone() { wait_until hidden "$1" || fail "window $1 is still shown"; }
hidden() { ! shown "$1"; }

# wait_other_window WID: prints the id of a shown window of the started program other than WID,
# for a window known by what it follows rather than by its name.
wait_other_window() {
    local end=$((SECONDS + QF_WAIT)) wid
    while ((SECONDS < end)); do
        wid=$(xdotool search --all --onlyvisible --pid "$QF_PID" --name '' 2>/dev/null |
              grep -vx "$1" | head -n 1) || true
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        kill -0 "$QF_PID" 2>/dev/null || { cat "$QF_TMP/stderr" >&2; fail "the program ended early"; }
        sleep 0.1
    done
    fail "no window came after $1"
}

# box_text WID: message box WID as Ctrl+C copies it (title, text and buttons, as Windows copies
# a message box), read back from the clipboard.
box_text() { copied "$1" ctrl+c; }
# selected_text WID: what a click into the text of box WID, Ctrl+A and Ctrl+C copy, when the text
# can be selected: the text alone (not the whole box, which Ctrl+C copies when nothing is).
selected_text() {
    local text
    text=$(copied "$1" click ctrl+a ctrl+c)
    [[ $text != ---* ]] || fail "the text of window $1 could not be selected"
    printf '%s\n' "$text"
}
copied() {
    local wid=$1 X Y WIDTH HEIGHT SCREEN WINDOW
    shift
    printf none | xclip -selection clipboard
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    if [ "$1" = click ]; then
        shift
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) click 1
    fi
    xdotool key --clearmodifiers "$@"
    wait_until clipboard_filled || fail "nothing could be copied from window $wid"
    printf '%s\n' "$(xclip -o -selection clipboard 2>/dev/null)"
}
# clipboard_filled: whether the clipboard holds something other than the "none" put there.
clipboard_filled() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != none ]; }

# has_icon WID: whether the window carries a picture for docks and task bars (_NET_WM_ICON).
has_icon() { [ "$(xprop -id "$1" _NET_WM_ICON | grep -c '^_NET_WM_ICON(CARDINAL) = ')" -gt 0 ]; }

close_window() { "$QF_TEST_TOOLS/x_close" "$1"; }

# wait_exit: waits for the program to end; its exit status is left in QF_STATUS.
# (Not to be called in a subshell: only this shell can collect the status.)
wait_exit() {
    local end=$((SECONDS + QF_WAIT))
    while ((SECONDS < end)); do
        if ! kill -0 "$QF_PID" 2>/dev/null; then
            QF_STATUS=0
            wait "$QF_PID" || QF_STATUS=$?
            QF_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "qf300 did not end"
}

# send_keys WID keys...: focuses the window and types the keys.
send_keys() {
    local wid=$1; shift
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
}

# qf_settings LINE...: writes the program's settings file (INI lines such as "[Registration]"
# and "YesOrNo=0") before the program starts.
qf_settings() {
    local dir="$XDG_CONFIG_HOME/Quillfret for Windows"
    mkdir -p "$dir"
    printf '%s\n' "$@" >"$dir/Quillfret for Windows.ini"
}

# wait_idle: waits until the started program has come to rest, using under 4 % of a processor
# (two clock ticks in half a second; a synthesizer that sounds uses a little all the time):
# what its start-up does on threads of its own once the window shows (the synthesizer is made,
# its drivers tried, its SoundFont loaded) is over, however long a busy machine made it.
wait_idle() {
    local times=() end=$((SECONDS + QF_WAIT))
    while ((SECONDS < end)); do
        times+=("$(awk '{print $14 + $15}' "/proc/$QF_PID/stat")")
        ((${#times[@]} > 5 && times[-1] - times[-6] <= 2)) && return 0
        sleep 0.1
    done
    fail "qf300 did not come to rest"
}

# start_main [args...]: starts the program as a registered copy (no start-up window) and waits for
# its main window; QF_MAIN holds the window's id.
start_main() {
    qf_settings "[Registration]" "YesOrNo=0"
    start_qf300 "$@"
    QF_MAIN=$(wait_window '^Quillfret - ')
}

# end_program WID: closes the main window, answers No to the save question, checks the exit.
end_program() {
    local question
    close_window "$1"
    question=$(wait_window '^Quillfret for Windows$')
    send_keys "$question" n
    wait_exit
    [ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "exit status $QF_STATUS"; }
}

# sent MESSAGE: how many times the MIDI log holds MESSAGE ("90 45 7F").
sent() { grep -cE " $1\$" "$QF300_MIDI_LOG" || true; }

# wait_for MESSAGE [count]: waits until the MIDI log holds MESSAGE count times (default 1).
wait_for() {
    wait_until sent_at_least "$1" "${2:-1}" && return 0
    cat "$QF300_MIDI_LOG" >&2
    fail "never sent: $1"
}
sent_at_least() { [ "$(sent "$1")" -ge "$2" ]; }

# paced_audio FILE: ALSA's default device writes what the program plays into FILE at a sound
# card's pace (paced_audio.pl; FILE.part while it is written), PulseAudio kept out; HOME becomes a
# folder of the test's own, which holds that device.
paced_audio() {
    mkdir -p "$QF_TMP/home"
    export HOME=$QF_TMP/home PULSE_SERVER=unix:$QF_TMP/no-pulse
    cat >"$HOME/.asoundrc" <<END
pcm.!default {
    type file
    slave.pcm null
    file "| exec perl $(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/paced_audio.pl $1"
    format raw
}
END
}
# only_small_soundfont: the small SoundFont that every installation has is the only one found:
# what a test that judges a sound's level expects of it.
only_small_soundfont() {
    local font=/usr/share/sounds/sf2/TimGM6mb.sf2
    [ -e "$font" ] || fail "no $font (timgm6mb-soundfont)"
    mkdir -p "$QF_TMP/data/sounds/sf2" "$QF_TMP/no-data"
    ln -sf "$font" "$QF_TMP/data/sounds/sf2/"
    export XDG_DATA_HOME=$QF_TMP/data XDG_DATA_DIRS=$QF_TMP/no-data
}
# open_percussion_editor WID: makes a percussion track through the menus of the main window WID
# and opens the percussion editor with a double click on the view's first cell, whose id it leaves
# in QF_PERCUSSION.
open_percussion_editor() {
    local question properties
    send_keys "$1" ctrl+shift+F2
    question=$(wait_window '^Quillfret for Windows$')
    send_keys "$question" y
    properties=$(wait_window '\(Perc\.\)$')
    close_window "$properties"
    # The modal dialog takes the main window's clicks until it is gone.
    wait_gone "$properties"
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null ||
        true
    xdotool mousemove --window "$1" 40 110 click --repeat 2 --delay 80 1
    QF_PERCUSSION=$(wait_window '^Percussion Editor$')
}
