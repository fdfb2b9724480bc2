#!/usr/bin/env bash
# The lesson figures: bench_lessons opens each lesson through the real lesson window on an X
# display (Xvfb when none is set), in turn with its plain Qt reference, five times each in a
# random order, and prints the load before and after.
#
#   bash bench/lessons.sh BUILD_DIR [REPETITIONS] [FILTER]      (BUILD_DIR from `make bench`)
set -euo pipefail
build=$(cd "$1" && pwd); repetitions=${2:-5}; filter=${3:-.}
runtime=$(mktemp -d); chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a -s "-screen 0 1280x1024x24")
echo "load: $(uptime)"
"${run[@]}" "$build/bench/bench_lessons" --benchmark_repetitions="$repetitions" \
    --benchmark_filter="$filter" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
echo "load: $(uptime)"
