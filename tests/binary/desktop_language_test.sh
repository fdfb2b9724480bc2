#!/usr/bin/env bash
# On a German desktop the standard buttons of Qt's boxes speak German, in the programs' own
# English windows too: "&Ja" answers to J. In qf300 the save question's Ja opens the save dialog;
# in setup the cancel question's Ja ends the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installer_lib.sh"
export LC_ALL=de_DE.UTF-8
unset LANGUAGE

start_main
close_window "$QF_MAIN"
question=$(wait_window '^Quillfret for Windows$')
send_keys "$question" j
wait_gone "$question"
dialog=$(wait_other_window "$QF_MAIN") # the save dialog
send_keys "$dialog" Escape
wait_gone "$dialog"
end_program "$QF_MAIN"

start_installer "$QF_TMP" "$QF_MEDIUM/setup"
page=$(wait_window '^Quillfret 3.0 Setup$')
click "$page" 56 244
question=$(wait_new_window '^Quillfret 3.0 Setup$' "$page")
send_keys "$question" j
wait_exit
[ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "setup ended with $QF_STATUS"; }
echo "1 passed, 0 failed"
