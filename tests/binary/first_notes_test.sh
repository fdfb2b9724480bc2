#!/usr/bin/env bash
# The built-in synthesizer slow to become ready (its SoundFont takes five seconds to load): a note
# typed as soon as the main window shows, and a playback started with F5 during the wait, are
# heard once it is ready, each as long as it was played and as far apart as they were sent. The
# audio goes through ALSA (PulseAudio is kept out) into a file, at a sound card's pace, from the
# small SoundFont every installation has (what the judging below expects of its sound).
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
audio=$QF_TMP/audio.raw
paced_audio "$audio"
only_small_soundfont
export QF300_TEST_SOUNDFONT_DELAY_MS=5000

# One staff with fret 3 on the B string in every column, at tempo 480: 125 ms a column. The
# instrument is the square-wave lead (program 80): it holds one level until it is stopped, so that
# what is heard starts and ends with the messages, where a plucked string would fade on its own
# to the threshold in a time of its own.
doc=$QF_TMP/pace.qf3
{
    printf '%s\r\n' Pace Test 1 " 480 " "" False " 1 " " 1 " " 1 " " 1 " \
        Lead 127 True 80 " 13 " " 13 " " 13 " " 13 " " 13 " " 13 "
    for ((column = 0; column < 32; column++)); do printf '\r\n3\r\n\r\n\r\n\r\n\r\n'; done
    for ((i = 0; i < 224; i++)); do printf '\r\n'; done
} >"$doc"

# offs_after_note COUNT: waits until COUNT all-notes-off (the last of their 32 messages is BF 7B)
# follow the first note of the typed fret 5 (90 45 7F) in the MIDI log.
offs_after_note() {
    wait_until offs_follow "$1" && return 0
    cat "$QF300_MIDI_LOG" >&2
    fail "fewer than $1 all-notes-off after the typed note"
}
offs_follow() {
    [ "$(awk '$2 == "90" && $3 == "45" && $4 == "7F" { on = 1 }
              on && $2 == "BF" && $3 == "7B" { n++ } END { print n + 0 }' \
          "$QF300_MIDI_LOG")" -ge "$1" ]
}

start_main "$doc"
send_keys "$QF_MAIN" 5
# The stopper ends the typed note, both strings of the column, 250 ms later; then the playback,
# which ends with one more all-notes-off.
offs_after_note 1
send_keys "$QF_MAIN" F5
offs_after_note 2

# What was sent, in ms since the first message: the typed note and its stop, then the
# playback's first note and the all-notes-off after its last column.
read -r typed stopped played ended < <(awk '
    NF == 4 && !t0 { t0 = $1 }
    $2 == "90" && $3 == "45" && $4 == "7F" {
        if (!typed) typed = $1; else if (stopped && !played) played = $1 }
    $2 == "BF" && $3 == "7B" && typed {
        if (!stopped) stopped = $1; else if (played && !ended) ended = $1 }
    END { printf "%d %d %d %d\n", (typed - t0) / 1000, (stopped - t0) / 1000,
                                  (played - t0) / 1000, (ended - t0) / 1000 }' "$QF300_MIDI_LOG")
# The wait (the delay above) begins as the synthesizer's audio output opens, once the window has
# shown, within moments of the typed note: F5 sent within 4 s of the note came during it, however
# long the window took to show on a busy machine.
[ $((played - typed)) -lt 4000 ] ||
    fail "F5 came $((played - typed)) ms after the note: after the wait"
# The waiting messages are played as late as the wait made them: the program stays until the
# audio reaches a second past the playback's end (176.4 bytes a millisecond).
heard_to_the_end() {
    local heard
    heard=$([ -e "$audio.part" ] && perl "$here/sound_spans.pl" <"$audio.part" | head -n 1) || true
    [ -n "$heard" ] && [ "$(stat -c %s "$audio.part")" -ge \
        $(((${heard%% *} + ended - typed + 1000) * 1764 / 10)) ]
}
wait_until heard_to_the_end || fail "the audio never reached the playback's end"
end_program "$QF_MAIN"
grep -q "no audio output" "$QF_TMP/stderr" && fail "no audio output opened: $(cat "$QF_TMP/stderr")"
wait_until test -e "$audio" || fail "the audio was never written"

spans=$(perl "$here/sound_spans.pl" <"$audio")
echo "sent: note $typed..$stopped, playback $played..$ended;" \
    "heard (start length): $(tr '\n' ' ' <<<"$spans")"
[ "$(wc -l <<<"$spans")" = 2 ] || fail "not two sounds heard, but: ${spans:-none}"
read -r note_at note_for < <(sed -n 1p <<<"$spans")
read -r play_at play_for < <(sed -n 2p <<<"$spans")
# within HEARD SENT EARLY LATE: HEARD lies between SENT - EARLY and SENT + LATE.
within() { [ $(($2 - $1)) -le $3 ] && [ $(($1 - $2)) -le $4 ]; }
# off WHAT: fails, with where the pacer fell behind.
off() {
    fail "$* (the audio fell behind its pace at (ms, by ms): $(paste -sd ' ' "$audio.behind"))"
}
[ "$note_at" -ge 4500 ] || fail "the note was heard $note_at ms into the audio: it never waited"
# Each start and end may be heard up to 150 ms off on a busy machine: the waiting messages are
# played by a thread that can wake that late, and what the synthesizer is sent while the pacer or
# it is held up lands where the audio stood. The sound's release adds a little to its end. Still
# caught: a note stopped at once or never, a playback begun with the note, or cut two columns short.
within "$note_for" $((stopped - typed)) 100 150 || off "the typed note sounded $note_for ms"
within $((play_at - note_at)) $((played - typed)) 150 150 ||
    off "the playback began $((play_at - note_at)) ms after the note"
within "$play_for" $((ended - played)) 150 150 || off "the playback sounded $play_for ms"
echo "1 passed, 0 failed"
