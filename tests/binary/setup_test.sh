#!/usr/bin/env bash
# The installer wizard run as a person runs it, with every option on, into a folder whose path
# needs quoting: the installed tree, the launchers, the mime type, its icon and its default
# program, a second run that changes nothing, a document opened through the desktop, and the
# README's commands that remove it all again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installer_lib.sh"

# run_setup MEDIUM FOLDER: "Next >", "Next >", "Finish" once it is enabled, "Close Installer".
run_setup() {
    start_installer "$2" "$1/setup"
    local page1 page2 page3 closing
    page1=$(wait_window '^Quillfret 3.0 Setup$')
    has_icon "$page1" || fail "the setup page has no icon"
    click "$page1" 280 244
    page2=$(wait_new_window '^Quillfret 3.0 Setup$' "$page1")
    click "$page2" 280 244
    page3=$(wait_new_window '^Quillfret 3.0 Setup$' "$page2")
    closing=$(finish_setup "$page3")
    click "$closing" 367 170
    wait_exit
    [ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "setup ended with $QF_STATUS"; }
}

medium="$QF_TMP/medium"
full_medium "$medium"
parent="$QF_TMP/dir with space \$ \"q\""
mkdir -p "$parent"
printf '# mine\n[Default Applications]\ntext/plain=ed.desktop;\n' >"$XDG_CONFIG_HOME/mimeapps.list"
mine=$(cat "$XDG_CONFIG_HOME/mimeapps.list")
home_files() { (cd "$HOME" && find . -type f | sort); }
before_setup=$(home_files)
run_setup "$medium" "$parent"
written=$(comm -13 <(echo "$before_setup") <(home_files))

target="$parent/Quillfret 3.0"
count=0
for source in "$medium"/include/*; do
    name=$(basename "$source")
    [ "$name" = "Halfs - Punk (1 & 3).qfd" ] && name="Halfs - Punk(1 & 3).qfd"
    installed=$(find "$target" -name "$name" -type f)
    [ "$(echo "$installed" | grep -c .)" = 1 ] || fail "$name installed as: $installed"
    cmp -s "$source" "$installed" || fail "$name differs from the medium"
    count=$((count + 1))
done
cmp -s "$medium/include/English" "$target/lang.qfl" || fail "lang.qfl is not English"
[ "$(find "$target" -type f | wc -l)" = $((count + 1)) ] || fail "unexpected files: $(find "$target" -type f)"
[ -x "$target/qf300" ] || fail "qf300 is not executable"
[ "$(find "$target" -maxdepth 1 -iname lessons)" = "$target/Lessons" ] || fail "lessons folders"

launchers=("$XDG_DATA_HOME/applications/quillfret-qf300.desktop"
           "$XDG_DATA_HOME/applications/quillfret-3.desktop" "$HOME/Desktop/Quillfret 3.desktop")
for launcher in "${launchers[@]}"; do
    out=$(desktop-file-validate "$launcher" 2>&1) || fail "$launcher: $out"
    [ -z "$out" ] || fail "$launcher: $out"
done
[ "$(stat -c %a "$HOME/Desktop/Quillfret 3.desktop")" = 755 ] || fail "desktop launcher mode"
grep -qx '# mine' "$XDG_CONFIG_HOME/mimeapps.list" || fail "mimeapps.list lost the user's lines"
grep -qx 'text/plain=ed.desktop;' "$XDG_CONFIG_HOME/mimeapps.list" || fail "lost a default"

printf "Song\r\n" >"$QF_TMP/My Song.qf3"
type=$(gio info -a standard::content-type "$QF_TMP/My Song.qf3" | sed -n 's/.*standard::content-type: //p')
[ "$type" = application/x-quillfret-tab ] || fail "content type: $type"
# Read whole first: grep -q leaves at its match, and a writer still writing would die of SIGPIPE.
mime=$(gio mime application/x-quillfret-tab)
grep -q 'Default application.*: quillfret-qf300.desktop' <<<"$mime" || fail "default: $mime"
# The icon a file manager asks for, by the type's name, in the user's theme.
icon=$(gio info -a standard::icon "$QF_TMP/My Song.qf3" | sed -n 's/.*standard::icon: //p')
[ "${icon%%,*}" = application-x-quillfret-tab ] || fail "the type's icon is named $icon"
cmp -s "$medium/include/qf300.png" \
    "$XDG_DATA_HOME/icons/hicolor/128x128/mimetypes/application-x-quillfret-tab.png" ||
    fail "the type's icon is not the program's picture"

# A second run changes nothing.
before=$(tree_sums "$target" "$HOME")
run_setup "$medium" "$parent"
[ "$(tree_sums "$target" "$HOME")" = "$before" ] || fail "the second run changed files"
[ "$(grep -c quillfret-tab "$XDG_CONFIG_HOME/mimeapps.list")" = 1 ] || fail "our key repeated"

# A document opened through the desktop reaches the program as one argument.
stub="$QF_TMP/stub medium"
mkdir -p "$stub/include"
cp "$medium/setup" "$stub/"
cp "$medium"/include/* "$stub/include/"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/argv"\n' "$QF_TMP" >"$stub/include/qf300"
chmod 755 "$stub/include/qf300"
run_setup "$stub" "$parent"
mkdir -p "$QF_TMP/a b"
printf "Song\r\n" >"$QF_TMP/a b/My Song.qf3"
gio open "$QF_TMP/a b/My Song.qf3" || fail "gio open failed"
wait_until test -s "$QF_TMP/argv" || fail "the document did not reach the program"
[ "$(cat "$QF_TMP/argv")" = "$QF_TMP/a b/My Song.qf3" ] || fail "argv: $(cat "$QF_TMP/argv")"

# The README's commands remove what setup wrote; the desktop tools leave their caches, which no
# longer name the type.
chosen=$parent
sed -n '/^What `setup` writes, and how to remove it/,/^[^ ]/{/^    /p}' "$QF_SOURCE_DIR/README.md" |
    sed 's/<chosen folder>/$chosen/' >"$QF_TMP/remove.sh"
[ "$(grep -c . "$QF_TMP/remove.sh")" -ge 8 ] || fail "the README's commands: $(cat "$QF_TMP/remove.sh")"
while IFS= read -r command; do eval "$command" 2>/dev/null || true; done <"$QF_TMP/remove.sh"
[ ! -e "$target" ] || fail "the program folder is still there"
left=$(comm -12 <(echo "$written") <(home_files) |
       grep -v -e '^\./\.local/share/mime/[^p]' -e '^\./\.local/share/applications/mimeinfo\.cache$' ||
       true)
[ -z "$left" ] || fail "the README's commands leave $left"
! grep -rlai quillfret "$XDG_DATA_HOME" || fail "the caches above still name the type"
[ "$(cat "$XDG_CONFIG_HOME/mimeapps.list")" = "$mine" ] || fail "mimeapps.list is not the user's own"
echo "1 passed, 0 failed"
