#!/usr/bin/env bash
# The title bars of the fixed windows of qf300, setup and secondary, each window opened as a user
# opens it, under openbox: openbox offers no maximise on a window of fixed size; the Motif hints,
# which xfwm, KWin and Mutter follow, allow neither minimise nor maximise and allow closing only
# where the window has a close box; and minimising any window but the main window leaves it and
# its owner on the screen (openbox keeps its minimise action, whatever the hints say). The main
# window keeps minimise and maximise, and minimised, takes its modeless windows with it until it
# comes back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installer_lib.sh"

# The Motif hints' bits (_MOTIF_WM_HINTS: flags, functions, decorations).
FUNCTIONS=1 DECORATIONS=2 ALL=1 MINIMIZE=8 MAXIMIZE=16 CLOSE=32 DECOR_MINIMIZE=32 DECOR_MAXIMIZE=64

motif_hints() {
    xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/^_MOTIF_WM_HINTS([A-Z_]*) = //p' | tr -d ,
}
wm_state() { xprop -id "$1" WM_STATE | sed -n 's/^[[:space:]]*window state: //p'; }
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

# wait_state WID STATE MESSAGE: waits until the window manager holds the window in STATE.
wait_state() { wait_until in_state "$1" "$2" || fail "$3"; }
in_state() { [ "$(wm_state "$1")" = "$2" ]; }

# managed WID NAME: waits until the window manager has taken the window and said what it allows.
managed() {
    wait_state "$1" Normal "$2: the window manager never showed it"
    wait_until movable "$1" || fail "$2: the window manager never named its actions"
}
movable() { allowed_actions "$1" | grep -q _NET_WM_ACTION_MOVE; }

# fixed_title_bar WID NAME CLOSE(yes|no) [sizable]: openbox offers maximise on every window that
# may be sized, whatever it asks, so such a window is judged by its Motif hints alone.
fixed_title_bar() {
    local wid=$1 name=$2 close=$3 flags functions decorations
    managed "$wid" "$name"
    if [ "${4:-}" != sizable ] && allowed_actions "$wid" | grep -q MAXIMIZE; then
        fail "$name: the window manager offers to maximise it"
    fi
    read -r flags functions decorations _ <<<"$(motif_hints "$wid")"
    [ -n "$flags" ] && ((flags & FUNCTIONS)) || fail "$name: its Motif hints leave every function"
    if ((functions & (ALL | MINIMIZE | MAXIMIZE))); then
        fail "$name: its Motif functions allow minimising or maximising ($functions)"
    fi
    if ((flags & DECORATIONS && decorations & (ALL | DECOR_MINIMIZE | DECOR_MAXIMIZE))); then
        fail "$name: its Motif decorations have a minimise or maximise button ($decorations)"
    fi
    if [ "$close" = yes ] && ! ((functions & CLOSE)); then fail "$name: no close box"; fi
    if [ "$close" = no ] && ((functions & CLOSE)); then fail "$name: a close box"; fi
    return 0
}

# minimise WID NAME: the window manager minimises the window, as its title bar's button would.
minimise() {
    managed "$1" "$2"
    "$QF_TEST_TOOLS/x_minimise" "$1" "$QF_WAIT" >/dev/null ||
        fail "$2: the window manager never minimised it"
}

# stays_shown WID NAME [OWNER]: minimised, the window comes back by itself, its owner with it.
stays_shown() {
    managed "$1" "$2"
    # Openbox's minimise button gives the window the focus first.
    xdotool windowactivate --sync "$1" 2>/dev/null || fail "$2: never took the focus"
    local states
    states=$("$QF_TEST_TOOLS/x_minimise" --back "$1" "$QF_WAIT") ||
        fail "$2: minimised, and not shown again (states: $(echo $states))"
    [ -z "${3:-}" ] || wait_state "$3" Normal "$2: its owner stayed minimised"
    # Back in front, with the focus, and drawn whole again (openbox shows a window's return as its
    # frame growing), for the clicks and keys that follow.
    wait_until in_front "$1" || fail "$2: shown again, but not whole and in front"
}
in_front() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && frame_whole "$1"; }

# frame_whole WID: whether the window manager's frame round the window is as large as the window.
frame_whole() {
    local frame width height frameWidth frameHeight
    frame=$(xwininfo -tree -id "$1" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    read -r width height <<<"$(window_size "$1")"
    read -r frameWidth frameHeight <<<"$(window_size "$frame")"
    [ "$frameWidth" -ge "$width" ] && [ "$frameHeight" -ge "$height" ]
}
window_size() { xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'; }

# fixed_window WID NAME CLOSE [OWNER]: the window's title bar, and minimising it refused.
fixed_window() {
    fixed_title_bar "$1" "$2" "$3"
    stays_shown "$1" "$2" "${4:-}"
}

# check_opened TITLE CLOSE OWNER: the window named TITLE that has just been opened over OWNER,
# checked, and closed again.
check_opened() {
    local wid
    wid=$(wait_window "^$1\$")
    fixed_window "$wid" "$1" "$2" "$3"
    close_window "$wid"
    wait_gone "$wid"
}

# check_window KEYS TITLE CLOSE: the window of qf300 that KEYS open in the main window.
check_window() {
    send_keys "$QF_MAIN" $1
    check_opened "$2" "$3" "$QF_MAIN"
}

# qf300: its main window, and its fixed windows from their menus and shortcuts.
start_main
managed "$QF_MAIN" "the main window"
read -r flags functions decorations _ <<<"$(motif_hints "$QF_MAIN")"
actions=$(allowed_actions "$QF_MAIN")
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "the main window cannot $action"
done
((functions & MINIMIZE && functions & MAXIMIZE)) || fail "the main window's Motif functions"

check_window "alt+t o" "Options" yes
check_window "alt+h a" "About " yes
check_window shift+F1 "Export / Print Text File" no
check_window shift+F2 "MIDI File Exportation" no
check_window ctrl+y "File Properties" yes
check_window ctrl+F4 "Quillfret - Scale Manager" yes
check_window ctrl+F5 "Quillfret - Band Manager" yes
check_window ctrl+F6 "Quillfret - Tuning Manager" yes
check_window "alt+t w" "Quillfret - Website Manager" yes
check_window ctrl+F7 "Quillfret - Metronome" yes
check_window ctrl+F8 "Quillfret - Drum Machine" yes

# The track's properties, and the patch selector from their instrument's "Change" button.
send_keys "$QF_MAIN" alt+r p
track=$(wait_window '^Track Properties - Untitled Track$')
fixed_window "$track" "Track Properties" no "$QF_MAIN"
click "$track" 215 137
check_opened "Patch Selector" yes "$track"
send_keys "$track" Return
wait_gone "$track"

# The chord manager, and the chord type dialog from its "New Chord Type..." button.
send_keys "$QF_MAIN" ctrl+F3
chords=$(wait_window '^Quillfret - Chord Manager$')
fixed_window "$chords" "Chord Manager" yes "$QF_MAIN"
click "$chords" 434 357
check_opened "New Chord Type" yes "$chords"
close_window "$chords"
wait_gone "$chords"

# The lesson viewer may be sized and maximised, but it too blocks the program.
send_keys "$QF_MAIN" alt+t g
lessons=$(wait_window '^Quillfret - Guitar Lessons$')
stays_shown "$lessons" "the lesson viewer" "$QF_MAIN"
close_window "$lessons"
wait_gone "$lessons"

# modeless_window WID NAME: a modeless window of the main window. Minimised, it comes back at
# once with the main window; the main window minimised takes it down until the main window comes
# back.
modeless_window() {
    stays_shown "$1" "$2" "$QF_MAIN"
    xdotool windowactivate --sync "$QF_MAIN" 2>/dev/null || fail "the main window took no focus"
    minimise "$QF_MAIN" "the main window"
    wait_state "$1" Iconic "$2 stayed on the screen when the main window was minimised"
    wait_idle
    in_state "$QF_MAIN" Iconic || fail "the main window came back by itself, $2 open"
    in_state "$1" Iconic || fail "$2 came back by itself when the main window was minimised"
    xdotool windowactivate "$QF_MAIN"
    wait_state "$1" Normal "$2 did not come back with the main window"
    close_window "$1"
    wait_gone "$1"
}

send_keys "$QF_MAIN" F1
help=$(wait_window '^Quillfret Help$')
fixed_title_bar "$help" "Help" yes
modeless_window "$help" Help

# The percussion editor, from a double click in the view of a new percussion track.
open_percussion_editor "$QF_MAIN"
percussion=$QF_PERCUSSION
fixed_title_bar "$percussion" "the percussion editor" yes sizable
modeless_window "$percussion" "the percussion editor"

# A message box of Qt's own, the question at the end.
close_window "$QF_MAIN"
question=$(wait_window '^Quillfret for Windows$')
fixed_window "$question" "the save question" yes "$QF_MAIN"
send_keys "$question" n
wait_exit
[ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "qf300 ended with $QF_STATUS"; }

# The start window has no title bar at all; it stays too.
qf_settings "[Registration]" "YesOrNo=1"
start_qf300
QF_MAIN=$(wait_window '^Quillfret - ')
start=$(wait_other_window "$QF_MAIN")
stays_shown "$start" "the start window" "$QF_MAIN"
click "$start" 100 100
wait_gone "$start"
end_program "$QF_MAIN"

# setup: its three pages and its closing window.
medium="$QF_TMP/medium"
full_medium "$medium"
mkdir -p "$QF_TMP/setup"
start_installer "$QF_TMP/setup" "$medium/setup"
page=$(wait_window '^Quillfret 3.0 Setup$')
for number in 1 2 3; do
    fixed_window "$page" "setup's page $number" no
    [ "$number" = 3 ] && break
    click "$page" 280 244
    page=$(wait_new_window '^Quillfret 3.0 Setup$' "$page")
done
closing=$(finish_setup "$page")
fixed_window "$closing" "setup's closing window" no
click "$closing" 367 170
wait_exit
[ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "setup ended with $QF_STATUS"; }

# secondary: its one window.
start_installer "$QF_TMP/setup" "$medium/secondary"
form=$(wait_window '^Quillfret Secondary Installation$')
fixed_window "$form" "the secondary installer" no
click "$form" 100 80
wait_exit
[ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "secondary ended with $QF_STATUS"; }
echo "1 passed, 0 failed"
