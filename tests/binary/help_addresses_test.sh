#!/usr/bin/env bash
# Help's update page and support mail through an xdg-open that starts but opens nothing (exits
# 3, as when no browser is found): the message holding the address shows. One that opens them
# (exits 0) shows nothing. Either way the address reaches xdg-open as its one argument.
source "$(dirname "$0")/lib.sh"
page='https://quillfret.org/update/3.00?from=qf300&lang=en'
qf_settings "[Registration]" "YesOrNo=0" "[Addresses]" "UpdatePage=$page"

# The stand-in reads the file "status" as it starts, writes its arguments (one a line, after
# their count), and exits with that status; "wait" makes it wait, as for a browser it started.
# Once a call is written, the next status may be set.
mkdir -p "$QF_TMP/bin"
cat >"$QF_TMP/bin/xdg-open" <<EOF
#!/bin/sh
status=\$(cat "$QF_TMP/status")
{ echo "\$#"; printf '%s\n' "\$@"; } >>"$QF_TMP/calls"
[ "\$status" = wait ] && exec sleep 60
exit "\$status"
EOF
chmod +x "$QF_TMP/bin/xdg-open"
: >"$QF_TMP/calls"

# called N: whether the stand-in has been called N times.
called() { [ "$(grep -cx 1 "$QF_TMP/calls" || true)" -ge "$1" ]; }
# boxes: the message boxes shown.
boxes() { xdotool search --all --onlyvisible --pid "$QF_PID" --name '^Quillfret for Windows$' \
    2>/dev/null || true; }

PATH="$QF_TMP/bin:$PATH" start_qf300
main=$(wait_window '^Quillfret - ')

# Opened: no message, but the call has been made and has ended.
echo 0 >"$QF_TMP/status"
send_keys "$main" alt+h i
wait_until called 1 || fail "xdg-open was not called for the update page"

# Not opened: the message with the address, for each item. The first box to come is the mail's
# own, so the opened page above showed none.
echo 3 >"$QF_TMP/status"
send_keys "$main" alt+h t
box=$(wait_window '^Quillfret for Windows$')
text=$(selected_text "$box")
[[ $text == *$'copy it from here:\n\nsupport@quillfret.org'* ]] ||
    fail "the box says \"$text\", not the support mail"
send_keys "$box" Return
wait_gone "$box"
[ -z "$(boxes)" ] || fail "another box is shown: $(boxes)"
send_keys "$main" alt+h i
box=$(wait_window '^Quillfret for Windows$')
text=$(selected_text "$box")
[[ $text == *"$page"* ]] || fail "the box says \"$text\", not \"$page\""
send_keys "$box" Return
wait_gone "$box"

expected=$(printf '1\n%s\n' "$page" "mailto:support@quillfret.org" "$page")
[ "$(cat "$QF_TMP/calls")" = "$expected" ] ||
    fail "xdg-open was called with: $(cat "$QF_TMP/calls"), not: $expected"

# Still waiting as the program ends: it ends as ever, with no message for the address.
echo wait >"$QF_TMP/status"
send_keys "$main" alt+h i
wait_until called 4 || fail "xdg-open was not called a fourth time"
end_program "$main"
echo "1 passed, 0 failed"
