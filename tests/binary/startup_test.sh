#!/usr/bin/env bash
# The program starts, shows its main window, and closing that window ends it with status 0.
source "$(dirname "$0")/lib.sh"
start_qf300
wid=$(wait_window '^Quillfret - ')
close_window "$wid"
wait_exit
[ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "exit status $QF_STATUS"; }
echo "1 passed, 0 failed"
