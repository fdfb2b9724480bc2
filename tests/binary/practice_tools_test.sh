#!/usr/bin/env bash
# The Tools menu's shortcuts open the practice windows on the real program: the metronome starts
# with Enter and clicks on channel 14, and closing it while it runs switches the click off; the
# drum machine opens and closes the same way.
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

end_program "$main"
echo "1 passed, 0 failed"
