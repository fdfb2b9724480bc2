#!/usr/bin/env bash
# Runs every test of a sanitizer build under one virtual X server with one window manager (openbox)
# for the whole run. Extra arguments go to ctest (for example -R document to run one group).
set -euo pipefail
build=$1; jobs=$2; shift 2
runtime=$(mktemp -d); chmod 700 "$runtime"
config=$(mktemp -d)
trap 'rm -rf "$runtime" "$config"' EXIT
export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$config
# intercept_tls_get_addr=0: GCC 12's runtime takes some blocks of thread-local memory for an old
# glibc's, and the leak check at exit then dies in its tracer, now and then, on a busy machine.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp
# -noreset: X resets when its last client leaves, and a test that connects during the reset
# finds no display; the binary tests start and end one client after another.
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
    source "$1"; shift
    start_window_manager "$XDG_RUNTIME_DIR/openbox.log" || exit 1
    status=0
    ctest "$@" || status=$?
    stop_window_manager
    exit $status' run-tests "$(dirname "$0")/../tests/binary/window_manager.sh" \
    --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@"
