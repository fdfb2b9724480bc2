#!/usr/bin/env bash
# The Tools menu's shortcuts open the practice windows on the real program: the metronome starts
# with Enter and clicks on channel 14, and closing it while it runs switches the click off; the
# drum machine opens and closes the same way. The lesson window has its designed outer size, the
# window manager's frame included.
source "$(dirname "$0")/lib.sh"
start_main
main=$QF_MAIN

send_keys "$main" ctrl+F7
metronome=$(wait_window '^Quillfret - Metronome$')
wait_for "CE 73 00"
send_keys "$metronome" Return
wait_for "9E 3C 7F" 2
before=$(sent "BE 7B 00")
close_window "$metronome"
wait_for "BE 7B 00" $((before + 1))
clicks=$(sent "9E 3C 7F")
# Only absence shows that the clicks stopped, and a metronome still running would click within
# the while: a busy machine can hide the fault this way, but never fail a sound metronome.
sleep 1.2
[ "$(sent "9E 3C 7F")" = "$clicks" ] || fail "the metronome clicked on after its window closed"

send_keys "$main" ctrl+F8
drums=$(wait_window '^Quillfret - Drum Machine$')
before=$(sent "B9 7B 00")
close_window "$drums"
wait_for "B9 7B 00" $((before + 1))

# 9675 x 7035 twips, 15 to a pixel; the frame's extents are left, right, top, bottom.
send_keys "$main" alt+t g
lessons=$(wait_window '^Quillfret - .*Lessons$')
extents() { xprop -id "$lessons" _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' | tr -d ,; }
outer() {
    local left right top bottom w h
    read -r left right top bottom <<<"$(extents)"
    [ -n "$bottom" ] || return 1
    read -r w h <<<"$(xwininfo -id "$lessons" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
    echo "$((w + left + right))x$((h + top + bottom))"
}
designed() { [ "$(outer)" = 645x469 ]; }
wait_until designed || fail "the lesson window's outer size is $(outer), not 645x469"
close_window "$lessons"
wait_gone "$lessons"

end_program "$main"
echo "1 passed, 0 failed"
