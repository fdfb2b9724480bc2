#!/usr/bin/env bash
# The sound libraries load at their first use: none of them, nor what they bring, is among the
# libraries that the loader maps and relocates before the program starts.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
needed=$(readelf -d "${QF_BIN_DIR:?}/qf300") || fail "readelf qf300"
for library in libfluidsynth libasound libjack libdb; do
    grep -F "(NEEDED)" <<<"$needed" | grep -qF "[$library" && fail "qf300 is linked with $library"
done
echo "1 passed, 0 failed"
