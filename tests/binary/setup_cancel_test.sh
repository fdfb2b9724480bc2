#!/usr/bin/env bash
# Leaving the installer wizard before its progress page writes nothing: Escape and Enter do not
# leave page 1, a window-manager close of page 2 asks the cancel question (No keeps the page),
# and Cancel with Yes ends the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installer_lib.sh"

start="$QF_TMP/start"
mkdir -p "$start"
listing() { find "$HOME" "$start" | sort; tree_sums "$HOME" "$start"; }
before=$(listing)

start_installer "$start" "$QF_MEDIUM/setup"
page1=$(wait_window '^Quillfret 3.0 Setup$')
# The page names no default and no cancel button: Escape and Enter neither ask nor go on.
send_keys "$page1" Escape Return
# The keys are handled before the click on "Next >" that follows them: once page 2 has taken
# page 1's place, a window that they opened would be shown beside it.
click "$page1" 280 244
page2=$(wait_new_window '^Quillfret 3.0 Setup$' "$page1")
wait_gone "$page1"
[ "$(xdotool search --onlyvisible --name '^Quillfret 3.0 Setup$')" = "$page2" ] ||
    fail "Escape or Enter on page 1 opened a window"
close_window "$page2"
question=$(wait_new_window '^Quillfret 3.0 Setup$' "$page2")
send_keys "$question" n
wait_gone "$question"
shown "$page2" || fail "No closed page 2"
click "$page2" 56 244
question=$(wait_new_window '^Quillfret 3.0 Setup$' "$page2")
send_keys "$question" y
wait_exit
[ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "setup ended with $QF_STATUS"; }
[ "$(listing)" = "$before" ] || fail "cancelling wrote files: $(diff <(echo "$before") <(listing))"
echo "1 passed, 0 failed"
