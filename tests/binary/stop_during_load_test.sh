#!/usr/bin/env bash
# A playback started with F5 while the built-in synthesizer's SoundFont still loads (held back
# eight seconds) and stopped with F6 five seconds later, during that wait, is never heard, and
# holds nothing back: a fret typed the moment the synthesizer sounds (the status line's word on
# the loading goes) is heard as it is typed, for as long as it is played.
# The audio goes through ALSA (PulseAudio is kept out) into a file, at a sound card's pace.
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
audio=$QF_TMP/audio.raw
paced_audio "$audio"
only_small_soundfont
export QF300_TEST_SOUNDFONT_DELAY_MS=8000

# One staff with fret 3 on the B string in every column, at tempo 120: 500 ms a column. The
# square-wave lead (program 80) holds one level until it is stopped, so that what is heard starts
# and ends with the messages.
doc=$QF_TMP/pace.qf3
{
    printf '%s\r\n' Pace Test 1 " 120 " "" False " 1 " " 1 " " 1 " " 1 " \
        Lead 127 True 80 " 13 " " 13 " " 13 " " 13 " " 13 " " 13 "
    for ((column = 0; column < 32; column++)); do printf '\r\n3\r\n\r\n\r\n\r\n\r\n'; done
    for ((i = 0; i < 224; i++)); do printf '\r\n'; done
} >"$doc"

# audio_ms: how much audio has been written so far, in milliseconds (176.4 bytes a millisecond).
audio_ms() { echo $(($(stat -c %s "$audio.part" 2>/dev/null || echo 0) * 10 / 1764)); }
audio_past() { [ "$(audio_ms)" -ge "$1" ]; }

# top_band FILE: a grab of the window's upper part, the status line in it.
top_band() { import -window "$QF_MAIN" -crop 100x60%+0+0 +repage "$1"; }
band_changed() {
    top_band "$QF_TMP/now.png"
    [ "$(compare -metric AE "$QF_TMP/loading.png" "$QF_TMP/now.png" null: 2>&1 || true)" != 0 ]
}

start_main "$doc"
send_keys "$QF_MAIN" F5
wait_for "90 3E 7F"
sleep 5
send_keys "$QF_MAIN" F6
# The window unlocked again, the status line still says the sounds load; once it no longer
# does, the synthesizer sounds.
sleep 1
top_band "$QF_TMP/loading.png"
wait_until band_changed || fail "the status line never changed"
typed_at=$(audio_ms)
send_keys "$QF_MAIN" 5
wait_for "90 45 7F"
wait_until audio_past $((typed_at + 2000)) || fail "the audio stopped at $(audio_ms) ms"
end_program "$QF_MAIN"
grep -q "no audio output" "$QF_TMP/stderr" && fail "no audio output opened: $(cat "$QF_TMP/stderr")"
wait_until test -e "$audio" || fail "the audio was never written"

spans=$(perl "$here/sound_spans.pl" <"$audio")
echo "fret typed at $typed_at ms of audio; heard (start length): $(tr '\n' ' ' <<<"$spans")"
[ "$(wc -l <<<"$spans")" = 1 ] || fail "not the one typed note heard, but: ${spans:-none}"
read -r note_at note_for <<<"$spans"
# The audio written when the key went lags what is heard by the device's buffer at most; a note
# that waited behind the stopped playback would come seconds later.
[ "$note_at" -ge $((typed_at - 500)) ] && [ "$note_at" -le $((typed_at + 1500)) ] ||
    fail "the fret typed at $typed_at ms was heard at $note_at ms"
# As long as it was played: from the typed note to the stopper's all-notes-off (the last of its
# messages is BF 7B), which a busy machine may send late; heard up to 100 ms shorter or 150 ms
# longer, as a thread and the pacer may wake that late.
played_for=$(awk '$2 == "90" && $3 == "45" && $4 == "7F" && !on { on = $1 }
    on && $2 == "BF" && $3 == "7B" { printf "%d", ($1 - on) / 1000; exit }' "$QF300_MIDI_LOG")
[ -n "$played_for" ] || fail "the typed note was never stopped: $(cat "$QF300_MIDI_LOG")"
[ "$note_for" -ge $((played_for - 100)) ] && [ "$note_for" -le $((played_for + 150)) ] ||
    fail "the typed note, played $played_for ms, sounded $note_for ms"
echo "1 passed, 0 failed"
