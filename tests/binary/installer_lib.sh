# Helpers for the tests of the installers (sourced after lib.sh): a private home with its XDG
# folders, clicks at the designed places of the windows, and listings of folder trees.
: "${QF_BIN_DIR:?}"
QF_MEDIUM=$(cd "$QF_BIN_DIR/../medium" && pwd)
export HOME=$QF_TMP/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME"

# start_installer FOLDER PROGRAM: starts an installer in FOLDER; QF_PID holds its process id.
start_installer() {
    (cd "$1" && exec "$2") >"$QF_TMP/stdout" 2>"$QF_TMP/stderr" &
    QF_PID=$!
}

# click WID X Y: a left click at X, Y inside the window.
# (No --sync: it waits for a motion that never comes when the pointer is already there.)
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# wait_new_window REGEX OLD_WID: the id of a visible window named REGEX other than OLD.
wait_new_window() {
    local pattern=$1 old=$2 end=$((SECONDS + QF_WAIT)) wid
    while ((SECONDS < end)); do
        wid=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | grep -vx "$old" |
              tail -n 1) || true
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        kill -0 "$QF_PID" 2>/dev/null || { cat "$QF_TMP/stderr" >&2; fail "the installer ended early"; }
        sleep 0.1
    done
    fail "no new window named $pattern"
}

# tree_sums FOLDER...: every file below the folders with its checksum and mode, sorted.
tree_sums() {
    find "$@" -type f -print0 | sort -z | xargs -0 -r stat -c '%a %n' | while read -r mode name; do
        echo "$mode $(sha256sum <"$name" | cut -c1-64) $name"
    done
}

# full_medium FOLDER: a copy of the build's medium in FOLDER, with a stand-in for every listed
# file that data/ does not hold yet, so that the installers run without failures.
full_medium() {
    mkdir -p "$1/include"
    cp "$QF_MEDIUM/setup" "$QF_MEDIUM/secondary" "$1/"
    cp "$QF_MEDIUM"/include/* "$1/include/"
    local name
    while IFS= read -r name; do
        [ -n "$name" ] && printf 'stand-in for %s\r\n' "$name" >"$1/include/$name"
    done <"$QF_MEDIUM-missing.txt"
}

# finish_setup PAGE: presses "Finish" on setup's progress page as soon as the installation has
# enabled it, and prints the id of the closing window that it brings.
finish_setup() {
    local closing="" end=$((SECONDS + QF_WAIT))
    while ((SECONDS < end)); do
        click "$1" 280 244 2>/dev/null || true
        closing=$(xdotool search --onlyvisible --name '^Installation Complete$' 2>/dev/null |
                  head -n 1) || true
        [ -n "$closing" ] && { echo "$closing"; return 0; }
        sleep 0.2
    done
    fail "the closing window did not come"
}
