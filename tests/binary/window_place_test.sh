#!/usr/bin/env bash
# The tool windows open in the middle of the screen, wherever the main window stands: here it is
# restored (a double click on its title bar) and moved to the top left corner first.
source "$(dirname "$0")/lib.sh"
start_main
main=$QF_MAIN
xdotool mousemove 640 8 click --repeat 2 --delay 100 1
# maximised WID: whether the window manager holds the window maximised.
maximised() { xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED; }
restored() { ! maximised "$1"; }
wait_until restored "$main" || fail "the main window stayed maximised"
xdotool windowmove "$main" 0 0

# centre WID: the middle of the window on the screen, "x y" (its frame's size is not known before
# it is first shown, so its inside is what is placed).
centre() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print int(x + w / 2), int(y + h / 2)}'
}
# moved: whether the main window's middle is left of the screen's.
moved() { read -r mx my < <(centre "$main"); [ "$mx" -lt 500 ]; }
wait_until moved || fail "the main window did not move: its middle is at $mx $my"

# centred WID: whether the window's middle is the screen's, to a pixel of rounding.
centred() {
    read -r cx cy < <(centre "$1")
    [ $((cx - 640)) -ge -1 ] && [ $((cx - 640)) -le 1 ] && [ $((cy - 512)) -ge -1 ] &&
        [ $((cy - 512)) -le 1 ]
}

# Each window by its shortcut or its Tools menu item (t, then the item's letter).
tools=("ctrl+F3|Chord Manager" "ctrl+F4|Scale Manager" "ctrl+F5|Band Manager"
       "ctrl+F6|Tuning Manager" "alt+t w|Website Manager" "alt+t g|Lessons"
       "ctrl+F7|Metronome" "ctrl+F8|Drum Machine")
for tool in "${tools[@]}"; do
    keys=${tool%%|*} name=${tool#*|}
    # shellcheck disable=SC2086 # the keys are separate words
    send_keys "$main" $keys
    wid=$(wait_window "^Quillfret - (Guitar )?$name\$")
    # The window manager places a window a moment after it is shown.
    wait_until centred "$wid" || fail "$name opened with its middle at $cx $cy"
    close_window "$wid"
    wait_gone "$wid"
done
end_program "$main"
echo "1 passed, 0 failed"
