#!/usr/bin/env bash
# The lesson figures: bench_lessons opens each lesson through the real lesson window, in turn with
# its plain Qt reference, five times each in a random order, and prints the load before and after.
#
#   bash bench/lessons.sh BUILD_DIR [REPETITIONS]      (BUILD_DIR from `make bench`)
set -euo pipefail
build=$(cd "$1" && pwd); repetitions=${2:-5}
runtime=$(mktemp -d); chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
echo "load: $(uptime)"
"$build/bench/bench_lessons" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
echo "load: $(uptime)"
