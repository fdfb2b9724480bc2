#!/usr/bin/env bash
# A document named on the command line opens, quoted or not and with a blank in its path; a
# quoted path followed by another word, or a missing file, gives the "Bad Format" message and the
# empty document.
source "$(dirname "$0")/lib.sh"
qf_settings "[Registration]" "YesOrNo=0"

doc="$QF_TMP/my song.qf3"
{
    printf '%s\r\n' "Night Ride" "Someone" 1 " 480 " "" False " 1 " " 1 " " 1 " " 1 " \
        "Lead" 127 True 24 " 13 " " 13 " " 13 " " 13 " " 13 " " 13 "
    for ((i = 0; i < 416; i++)); do printf '\r\n'; done
} >"$doc"

passed=0
for form in quoted unquoted; do
    if [ $form = quoted ]; then start_qf300 "\"$doc\""; else start_qf300 "$doc"; fi
    wid=$(wait_window '^Quillfret - Night Ride by Someone$')
    end_program "$wid"
    passed=$((passed + 1))
done

for form in extra missing; do
    if [ $form = extra ]; then start_qf300 "\"$doc\"" more; else start_qf300 "$QF_TMP/none.qf3"; fi
    send_keys "$(wait_window '^Bad Format$')" Return
    wid=$(wait_window '^Quillfret - Untitled by Anonymous$')
    end_program "$wid"
    passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
