#!/usr/bin/env bash
# A percussion track made through the menus: a double click in the view opens the percussion
# editor, and a click on its first drum sounds key 35 on the drum channel.
source "$(dirname "$0")/lib.sh"
start_main
wid=$QF_MAIN
open_percussion_editor "$wid"
editor=$QF_PERCUSSION
xdotool mousemove --window "$editor" 40 34 click 1
wait_for "99 23 7F"
close_window "$editor"
end_program "$wid"
echo "1 passed, 0 failed"
