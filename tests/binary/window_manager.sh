# A window manager on the X server of $DISPLAY, as every user has one: placement, focus, modality
# and paint differ without it. Sourced by cmake/run-tests.sh (one for the whole run) and by
# lib.sh (one for a test started on its own).

# The bound of every wait of the tests of the real binaries, in seconds: far beyond what a busy
# machine takes (load 30, the sanitizers), so that it is reached only when what a test waits for
# never comes.
: "${QF_WAIT:=60}"

# window_manager_running: whether a window manager has taken the screen: the root names its
# check window, and that window is there.
window_manager_running() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            sed -n 's/^_NET_SUPPORTING_WM_CHECK: window id # //p')
    [ -n "$check" ] && xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# start_window_manager LOG: unless a window manager runs already, starts openbox (with the
# settings of XDG_CONFIG_HOME, the test's own) and waits until it has taken the screen. QF_WM_PID
# holds its process id, empty when one was running.
QF_WM_PID=""
start_window_manager() {
    local log=$1
    window_manager_running && return 0
    openbox --sm-disable >"$log" 2>&1 &
    QF_WM_PID=$!
    local end=$((SECONDS + QF_WAIT))
    while ((SECONDS < end)); do
        window_manager_running && return 0
        kill -0 "$QF_WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$log" >&2
    echo "openbox did not take the screen" >&2
    return 1
}

stop_window_manager() {
    [ -n "$QF_WM_PID" ] || return 0
    kill "$QF_WM_PID" 2>/dev/null || true
    wait "$QF_WM_PID" 2>/dev/null || true
    QF_WM_PID=""
}
