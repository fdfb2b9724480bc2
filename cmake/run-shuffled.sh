#!/usr/bin/env bash
# Runs a unit-test executable whole, in one process, in a random order, so that a test that
# leans on another's leftovers (or on running alone) fails. The seed is printed first and, on a
# failure, again with the command that repeats the order. QF_SHUFFLE_SEED fixes the seed.
set -uo pipefail
exe=$1; shift
seed=${QF_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
echo "shuffle seed $seed"
"$exe" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 "$@"
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "FAILED in shuffled order, seed $seed; repeat with:"
    echo "  $exe --gtest_shuffle --gtest_random_seed=$seed"
fi
exit "$rc"
