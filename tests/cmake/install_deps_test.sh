#!/usr/bin/env bash
# What each use of the install step would fetch on a machine that has none of the packages: a
# user who only runs the program gets none of the test or benchmark tools.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
chmod 755 "$fake/dpkg-query"
fail() { echo "FAIL: $*" >&2; exit 1; }
list() { PATH="$fake:$PATH" bash "$top/cmake/install-deps.sh" --list "$1" | sort; }

run=$(list run) test=$(list test) bench=$(list bench)
for p in qt6-base-dev libfluidsynth-dev libasound2-dev timgm6mb-soundfont cmake g++; do
    grep -qx "$p" <<<"$run" || fail "running needs $p"
done
# Every package the README's list for packagers names is one that running installs.
named=$(sed -n '/^## Packages$/,/^## /p' "$top/README.md" | grep -o '`[a-z0-9][a-z0-9.+-]*`' |
    tr -d '`' | grep -v -e '\.so' -e '^qf300$' -e '^setup$' -e '^secondary$' | sort -u)
[ -n "$named" ] || fail "the README has no list of packages"
for p in $named; do
    grep -qx "$p" <<<"$run" || fail "the README names $p, which running does not install"
done
for p in libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool xclip imagemagick midicsv sox \
         poppler-utils x11-apps x11-utils desktop-file-utils openbox; do
    grep -qx "$p" <<<"$run" && fail "running would install the test tool $p"
done
[ -z "$(comm -23 <(echo "$run") <(echo "$test"))" ] || fail "the tests lack what running needs"
[ -z "$(comm -23 <(echo "$run") <(echo "$bench"))" ] || fail "the benchmarks lack what running needs"
grep -qx libgtest-dev <<<"$test" || fail "the tests need GoogleTest"
grep -qx libbenchmark-dev <<<"$bench" || fail "the benchmarks need Google Benchmark"
# make run installs for running only.
steps=$(make -C "$top" -n run)
grep -q 'install-deps.sh run$' <<<"$steps" || fail "make run: $steps"
echo "1 passed, 0 failed"
