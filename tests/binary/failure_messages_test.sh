#!/usr/bin/env bash
# Failures that say what failed, each reached for real:
# - Insert Note (both commands) in a document of 1023 staves whose last column is in use;
# - Help's update page and support mail with no program to open them (PATH leads nowhere);
# - a sequencer's device that no sequencer stands behind (a file of its own, in a private mount
#   namespace): ALSA's library cannot make its client there, so there are no ports, and neither
#   the library nor the program says anything of it;
# - no FluidSynth to load: said in place of the sound-card message, and the program ends.
source "$(dirname "$0")/lib.sh"
qf_settings "[Registration]" "YesOrNo=0"
broken=$QF_TMP/broken
mkdir -p "$broken/fluidsynth" "$QF_TMP/dev/up" "$QF_TMP/dev/work"
: >"$broken/fluidsynth/libfluidsynth.so.3"

# "${with_sequencer[@]}" COMMAND...: runs the command with a sequencer's device of its own.
with_sequencer=(unshare --mount sh -c 'mount -t overlay overlay \
    -o "lowerdir=/dev,upperdir=$0/up,workdir=$0/work" /dev && mkdir -p /dev/snd &&
    : >/dev/snd/seq && exec "$@"' "$QF_TMP/dev")
"${with_sequencer[@]}" true ||
    fail "no private mount namespace with a device of its own (unshare, overlay)"

# 1023 staves, the last column's first string holding a note.
doc=$QF_TMP/full.qf3
perl -e 'my $cells = 192 * 1023;
    print "Full\r\nTest\r\n1\r\n 480 \r\n\r\nFalse\r\n 1 \r\n 1 \r\n 1 \r\n 1023 \r\n",
        "Lead\r\n127\r\nTrue\r\n24\r\n", " 13 \r\n" x 6;
    print $_ == $cells - 6 ? "7\r\n" : "\r\n" for 0 .. $cells - 1;
    print "\r\n" x ($cells + 32 * 1023);' >"$doc"

# says WID TEXT [READ]: message box WID holds TEXT, as READ (box_text) copies it; it is then
# closed with Enter.
says() {
    local text
    text=$("${3:-box_text}" "$1")
    [[ $text == *"$2"* ]] || fail "the box says \"$text\", not \"$2\""
    send_keys "$1" Return
    wait_gone "$1"
}

"${with_sequencer[@]}" env PATH=/nonexistent \
    "$QF_BIN_DIR/qf300" "$doc" >"$QF_TMP/stdout" 2>"$QF_TMP/stderr" &
QF_PID=$!
main=$(wait_window '^Quillfret - Full by Test$')
refused="No note can be inserted: the document already has 1023 staves"
for keys in shift+F7 shift+F8; do
    send_keys "$main" "$keys"
    says "$(wait_window '^Quillfret for Windows$')" "$refused"
done
for item in i t; do
    send_keys "$main" alt+h "$item"
    box=$(wait_window '^Quillfret for Windows$')
    # The address can be selected and copied.
    if [ $item = i ]; then says "$box" "https://quillfret.org/update/3.00" selected_text; else
        says "$box" $'copy it from here:\n\nsupport@quillfret.org' selected_text; fi
done
# Every opening of the options window lists the ports again.
for opening in 1 2; do
    send_keys "$main" alt+t o
    options=$(wait_window '^Options$')
    close_window "$options"
    wait_gone "$options"
done
grep -E "^ALSA lib|MIDI ports|sequencer" "$QF_TMP/stderr" &&
    fail "the missing sequencer was reported: $(cat "$QF_TMP/stderr")"
end_program "$main"

LD_LIBRARY_PATH="$broken/fluidsynth" start_main
says "$(wait_window '^Quillfret for Windows$')" \
    "Quillfret cannot load FluidSynth's library (libfluidsynth.so.3)"
# The document may still be saved; then the program ends, as on an unusable sound card.
send_keys "$(wait_window '^Quillfret for Windows$')" n
wait_exit
[ "$QF_STATUS" = 1 ] || fail "exit status $QF_STATUS after the missing FluidSynth"
echo "1 passed, 0 failed"
