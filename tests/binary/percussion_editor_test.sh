#!/usr/bin/env bash
# A percussion track made through the menus: a double click in the view opens the percussion
# editor, and a click on its first drum sounds key 35 on the drum channel.
source "$(dirname "$0")/lib.sh"
start_main
wid=$QF_MAIN
send_keys "$wid" ctrl+shift+F2
question=$(wait_window '^Quillfret for Windows$')
send_keys "$question" y
properties=$(wait_window '\(Perc\.\)$')
close_window "$properties"
# The modal dialog takes the main window's clicks until it is gone.
wait_gone "$properties"
# The view's first staff: a double click on its first cell.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool mousemove --window "$wid" 40 110 click --repeat 2 --delay 80 1
editor=$(wait_window '^Percussion Editor$')
xdotool mousemove --window "$editor" 40 34 click 1
wait_for "99 23 7F"
close_window "$editor"
end_program "$wid"
echo "1 passed, 0 failed"
