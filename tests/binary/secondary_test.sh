#!/usr/bin/env bash
# The secondary installer as a person uses it: a folder that does not exist is refused with its
# message and nothing written; an existing one receives the whole set; Cancel writes nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installer_lib.sh"

title='^Quillfret Secondary Installation$'
medium="$QF_TMP/medium"
full_medium "$medium"
# type_destination WID TEXT: replaces the folder box's text.
type_destination() {
    click "$1" 188 44
    send_keys "$1" ctrl+a BackSpace
    xdotool type --delay 5 "$2"
}

start_installer "$QF_TMP" "$medium/secondary"
window=$(wait_window "$title")
has_icon "$window" || fail "the window has no icon"
before=$(find "$QF_TMP" "$HOME" | sort)
type_destination "$window" "$QF_TMP/nope"
click "$window" 287 80
error=$(wait_window '^Error$')
send_keys "$error" Return
wait_gone "$error"
# The next install, typed into the same window, shows it stayed.
kill -0 "$QF_PID" || fail "the window did not stay after the error"
[ "$(find "$QF_TMP" "$HOME" | sort)" = "$before" ] || fail "the refused install wrote files"

target="$QF_TMP/d"
mkdir "$target"
type_destination "$window" "$target"
click "$window" 287 80
done=$(wait_window '^Installation$')
send_keys "$done" Return
wait_exit
[ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "secondary ended with $QF_STATUS"; }
cmp -s "$medium/include/English" "$target/lang.qfl" || fail "lang.qfl is not English"
cmp -s "$medium/include/qf300" "$target/qf300" || fail "qf300 differs"
[ "$(find "$target" -maxdepth 1 -iname languages)" = "$target/Languages" ] || fail "languages folders"
[ "$(find "$target" -maxdepth 1 -iname lessons)" = "$target/Lessons" ] || fail "lessons folders"
[ "$(ls "$target/Languages" | wc -l)" = 7 ] || fail "languages: $(ls "$target/Languages")"
[ "$(find "$target" -type f | wc -l)" = $(($(ls "$medium/include" | wc -l) + 1)) ] ||
    fail "files installed: $(find "$target" -type f)"
[ -d "$target/Sample Tablature" ] && [ -d "$target/Drum Machine Beats" ] || fail "sample folders"
[ -z "$(find "$target" -name '.*' -o -name msc)" ] || fail "a probe was left behind"
[ -z "$(find "$QF_TMP" -name '*.desktop' -o -name 'mimeapps.list' -o -name 'x-quillfret*')" ] ||
    fail "the secondary installer wrote launchers"

# Cancel ends at once and writes nothing.
before=$(find "$QF_TMP" "$HOME" | sort)
start_installer "$QF_TMP" "$medium/secondary"
window=$(wait_window "$title")
click "$window" 104 80
wait_exit
[ "$QF_STATUS" = 0 ] || fail "Cancel ended with $QF_STATUS"
[ "$(find "$QF_TMP" "$HOME" | sort)" = "$before" ] || fail "Cancel wrote files"
echo "1 passed, 0 failed"
