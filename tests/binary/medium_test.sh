#!/usr/bin/env bash
# The medium holds the programs as a user installs them: no debugging sections or symbol tables,
# and the program copied from it starts and ends cleanly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installer_lib.sh"
for program in "$QF_MEDIUM/include/qf300" "$QF_MEDIUM/setup" "$QF_MEDIUM/secondary"; do
    sections=$(readelf -S -W "$program") || fail "readelf $program"
    grep -qE '\.(debug_[a-z]+|symtab) ' <<<"$sections" &&
        fail "$program keeps: $(grep -oE '\.(debug_[a-z]+|symtab) ' <<<"$sections" | tr '\n' ' ')"
done
sections=$(readelf -S -W "$QF_BIN_DIR/qf300") || fail "readelf qf300"
grep -q '\.debug_info ' <<<"$sections" || fail "the build's own qf300 lost its debugging sections"

installed="$QF_TMP/Quillfret 3.0"
mkdir -p "$installed"
cp "$QF_MEDIUM"/include/* "$installed/"
cp "$QF_MEDIUM/include/English" "$installed/lang.qfl"
QF_BIN_DIR=$installed
start_main
end_program "$QF_MAIN"
echo "1 passed, 0 failed"
