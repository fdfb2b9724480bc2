#!/usr/bin/env bash
# The main window says on its status line when nothing will be heard, and why: no audio output,
# or a SoundFont that does not load; and while the sounds still load. With sound it says
# nothing. Each state is a fresh start, grabbed once the window has settled; the grabs of the
# upper part of the window (the status bar's clock left out) must differ from one another.
source "$(dirname "$0")/lib.sh"
mkdir -p "$QF_TMP/home" "$QF_TMP/data/sounds/sf2"
export HOME=$QF_TMP/home PULSE_SERVER=unix:$QF_TMP/no-pulse JACK_NO_START_SERVER=1
# Audio at a sound card's pace into a file.
audio_to_file() { paced_audio "$QF_TMP/audio.raw"; }
no_audio() { printf 'pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n' >"$HOME/.asoundrc"; }

# grab NAME: starts the program, grabs its window's upper part until it has stayed the same for
# a second and a half (the window drawn, the synthesizer's state settled), then ends it.
grab() {
    local name=$1 same=0 shot=$QF_TMP/$1.png next=$QF_TMP/$1-next.png end=$((SECONDS + QF_WAIT))
    start_main
    import -window "$QF_MAIN" -crop 100x60%+0+0 +repage "$shot"
    until ((same == 3)); do
        ((SECONDS < end)) || fail "the window never settled"
        sleep 0.5
        import -window "$QF_MAIN" -crop 100x60%+0+0 +repage "$next"
        if [ "$(compare -metric AE "$shot" "$next" null: 2>&1 || true)" = 0 ]; then
            same=$((same + 1))
        else
            same=0
        fi
        mv "$next" "$shot"
    done
    end_program "$QF_MAIN"
    cp "$QF_TMP/stderr" "$QF_TMP/$name.err"
}
differ() {
    local pixels
    pixels=$(compare -metric AE "$QF_TMP/$1.png" "$QF_TMP/$2.png" null: 2>&1 || true)
    [ "${pixels%% *}" -gt 50 ] 2>/dev/null || fail "the window with $1 looks as with $2 ($pixels)"
}
# lines NAME: how many lines of its own the program printed on standard error.
lines() { grep -c "^Quillfret:" "$QF_TMP/$1.err" || true; }

audio_to_file
# The small font, which loads at once.
ln -s /usr/share/sounds/sf2/TimGM6mb.sf2 "$QF_TMP/data/sounds/sf2/default-GM.sf2"
XDG_DATA_HOME=$QF_TMP/data grab sound
QF300_TEST_SOUNDFONT_DELAY_MS=20000 grab loading
no_audio
grab silent
audio_to_file
# A font that is no SoundFont, where the system's default one is looked for first.
rm "$QF_TMP/data/sounds/sf2/default-GM.sf2"
head -c 4096 /dev/urandom >"$QF_TMP/data/sounds/sf2/default-GM.sf2"
XDG_DATA_HOME=$QF_TMP/data grab broken

differ loading sound
differ silent sound
differ broken sound
differ broken silent
[ "$(lines sound)" = 0 ] || fail "with sound it printed: $(cat "$QF_TMP/sound.err")"
[ "$(lines silent)" = 1 ] && grep -q "no audio output" "$QF_TMP/silent.err" ||
    fail "without audio it printed: $(cat "$QF_TMP/silent.err")"
[ "$(lines broken)" = 1 ] && grep -qF "$QF_TMP/data/sounds/sf2/default-GM.sf2" "$QF_TMP/broken.err" ||
    fail "with a broken SoundFont it printed: $(cat "$QF_TMP/broken.err")"
echo "1 passed, 0 failed"
