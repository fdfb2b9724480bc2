#!/usr/bin/env bash
# Keys typed on the real keyboard reach the key map as virtual keys: each stored fret is sounded
# at once on channel 0 (the MIDI log shows it), Shift+1 counts as 1, and "." deletes nothing.
source "$(dirname "$0")/lib.sh"
start_main
wid=$QF_MAIN
# Fret 5 on the highest string: key 64 + 5.
send_keys "$wid" 5
wait_for "90 45 7F"
# Shift+1 is the digit 1 (key 65); then 2 makes fret 12 (key 76).
send_keys "$wid" Right exclam 2
wait_for "90 41 7F"
wait_for "90 4C 7F"
# "." is no Delete: the cell keeps 12, and Return (a bar separator) sounds it again.
send_keys "$wid" period Return
wait_for "90 4C 7F" 2
end_program "$wid"
echo "1 passed, 0 failed"
