#!/usr/bin/env bash
# The benchmarks from outside: every case of outside_driver, qf300 against key_reference in turn
# in fresh processes, then the cold open against its piece reader (bench_cold_open), all under one
# Xvfb at the real screen size (1280x1024x24) with the window manager openbox. Prints the load,
# one line per case with the goal's verdict, and the load again. The cases are listed in
# bench/outside_driver.cpp; in `first` the reference is a later fret of the same process, in
# `idle` the figures are ms of CPU per second and the reference shows a clock as qf300 does.
# Below the line of fret, arrow, thumb, right31 and insert, plain_tab does the same case.
#
#   bash bench/outside.sh BUILD_DIR [ROUNDS]
#
# BUILD_DIR is a Release build with the benchmarks (`make bench`, or cmake with
# -DCMAKE_BUILD_TYPE=Release -DQF_TESTS=OFF -DQF_BENCH=ON); its bench/ tools drive the run.
# Environment:
#   QF300=PATH        the qf300 to measure (default BUILD_DIR/bin/qf300): any build's (the
#                     cold open is BUILD_DIR's own reader, linked into bench_cold_open)
#   CASES="a b ..."   the cases to run (default: all but the self-check `pages`, and
#                     "cold-open")
#   SAMPLES=N         timed actions per process (20); FIRST_ROUNDS=N fresh processes for the
#                     first fret after the open (20); IDLE_SECONDS=N (30); QUIET_MS=N (100)
#   REFERENCE_ARGS    given to key_reference, e.g. "--busy-ms 10" to see the driver add 10 ms
#   PLAIN=0           leaves out the lines "CASE/plain", where plain_tab, the plain Qt way of
#                     doing what the case asks, stands in for qf300 against the same reference
#   SHOTS=DIR         screenshots there of where the clicks go (needs ImageMagick)
set -euo pipefail
build=$(cd "$1" && pwd); rounds=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${OUTSIDE_DISPLAY_UP:-}" ]; then
    export OUTSIDE_DISPLAY_UP=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/outside.sh" "$build" "$rounds"
fi
tools=$build/bench
qf300=${QF300:-$build/bin/qf300}
cases=${CASES:-fret arrow thumb right31 insert insert-few first idle cold-open}
samples=${SAMPLES:-20}

work=$(mktemp -d)
openbox_pid=""
cleanup() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Quillfret for Windows" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A registered copy: no start-up window before the main window.
printf '%s\n' "[Registration]" "YesOrNo=0" >"$XDG_CONFIG_HOME/Quillfret for Windows/Quillfret for Windows.ini"
"$tools/key_document" dense "$work/dense.qf3"
"$tools/key_document" largest "$work/largest.qf3"
[ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS"

openbox >/dev/null 2>&1 &
openbox_pid=$!
"$tools/outside_driver" --wait-for-window-manager

log=$work/programs.log
options=(--rounds "$rounds" --samples "$samples" --quiet-ms "${QUIET_MS:-100}"
         --idle-seconds "${IDLE_SECONDS:-30}" --log "$log")
[ -n "${SHOTS:-}" ] && options+=(--shots "$SHOTS")
# shellcheck disable=SC2206
reference=("$tools/key_reference" ${REFERENCE_ARGS:-})

echo "qf300: $qf300"
echo "load before: $(uptime)"
"$tools/outside_driver" --header
# One case's line; a case that fails says so with the programs' last words, and the rest run.
run_case() {
    case $1 in
        first)
            "$tools/outside_driver" "${options[@]}" --rounds "${FIRST_ROUNDS:-20}" first \
                -- "$qf300" "$work/largest.qf3" ;;
        cold-open)
            # The largest dense document opened in a fresh process, against a fresh process
            # that reads it in pieces and finds every line end.
            local json
            json=$("$tools/bench_cold_open" --benchmark_filter='BM_ColdOpen/0/' \
                   --benchmark_format=json 2>/dev/null)
            counter() { grep -o "\"$1\": [0-9.e+-]*" <<<"$json" | head -1 | awk '{print $2}'; }
            awk -v open="$(counter open_ms)" -v ref="$(counter reference_ms)" \
                -v ratio="$(counter ratio)" -v low="$(counter ratio_min)" \
                -v high="$(counter ratio_max)" 'BEGIN {
                    if (ratio == "") exit 1
                    printf "%-12s %-23s %-23s %-20s %-33s %9s  %s (<= 1.5x)\n", "cold-open",
                        sprintf("%7.2f", open), sprintf("%7.2f", ref),
                        sprintf("%5.2fx (%.2f-%.2f)", ratio, low, high), "-", "-",
                        ratio <= 1.5 ? "met" : "NOT MET" }' ;;
        idle)
            # The reference shows a clock too, as qf300's status bar does.
            "$tools/outside_driver" "${options[@]}" idle -- "$qf300" "$work/dense.qf3" \
                -- "${reference[@]}" --clock ;;
        *)
            "$tools/outside_driver" "${options[@]}" "$1" -- "$qf300" "$work/dense.qf3" \
                -- "${reference[@]}"
            # The plain Qt program that does the same in qf300's place: how near the reference
            # the simplest Qt way comes.
            case $1 in
                fret|arrow|thumb|right31|insert)
                    if [ "${PLAIN:-1}" = 1 ]; then
                        "$tools/outside_driver" "${options[@]}" --as "$1/plain" "$1" \
                            -- "$tools/plain_tab" -- "${reference[@]}"
                    fi ;;
            esac ;;
    esac
}
for case in $cases; do
    : >"$log"
    run_case "$case" || { echo "$case: failed"; tail -n 5 "$log"; }
done
echo "load after: $(uptime)"
