#!/usr/bin/env bash
# The first note typed as the main window shows, heard from outside: in each of several fresh
# processes, qf300 is started with one SoundFont and its audio goes through ALSA's file device into
# a file at a sound card's pace, as the tests of the real binary hear it (tests/binary/
# paced_audio.pl). A fret is typed as soon as the window shows, and the same fret again once the
# first has been heard and a second more has passed. The first note's lateness is how much later
# after its typing it was heard than the second, which is sent to a synthesizer long ready. Prints
# each process's figure, then min/median/max and the goal's verdict.
#
#   bash bench/first_note.sh [ROUNDS]       (10 fresh processes unless told)
#
# Environment:
#   QF300=PATH     the qf300 to measure (default: build-bench/bin/qf300, else build/bin/qf300)
#   FONT=NAME      the SoundFont: a file name looked for in /usr/share/sounds/sf2 and sf3
#                  (FluidR3_GM.sf2, the default; TimGM6mb.sf2; MuseScore_General_Lite.sf3), or a
#                  path. qf300 sees only that one: XDG_DATA_HOME holds a link to it, and
#                  XDG_DATA_DIRS names an empty folder.
#   CORES=LIST     qf300 runs on those cores only (taskset -c LIST), e.g. CORES=0,1
#   GOAL_MS=N      the goal of the median (default 300 for FluidR3_GM.sf2, 100 for TimGM6mb.sf2)
#   KEEP=DIR       keeps each round's audio, MIDI log and pacer record there
#
# Clocks. A key's time is this shell's $EPOCHREALTIME read just before xdotool sends it: both keys
# of a round on one clock, each with the same cost of starting xdotool. A sound's time is its
# place in the audio file (44.1 kHz frames), which the pacer lets through at the real-time pace
# from its own start; the synthesizer renders ahead of it by what the pipe and ALSA's buffers
# hold, so a message is heard at its arrival plus a constant lead. Neither the lead nor the
# offset between the two clocks is known, and neither needs to be: they cancel in
#     lateness = (heard1 - heard2) - (typed1 - typed2),
# as long as the audio kept its lead at both notes. The pacer records where it fell more than
# 20 ms behind its pace (it catches up at once: the audio stays whole); a round in which a note
# was heard within 100 ms of such a place is named and its figure left out. The MIDI log's times
# (microseconds since qf300's start, its steady clock) split the figure the same way: how much of
# it passed before the first note was sent at all.
set -euo pipefail
rounds=${1:-10}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
if [ -z "${FIRST_NOTE_DISPLAY_UP:-}" ]; then
    export FIRST_NOTE_DISPLAY_UP=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/first_note.sh" "$rounds"
fi
qf300=${QF300:-}
if [ -z "$qf300" ]; then
    for candidate in "$root/build-bench/bin/qf300" "$root/build/bin/qf300"; do
        [ -x "$candidate" ] && { qf300=$candidate; break; }
    done
fi
[ -x "$qf300" ] || { echo "first_note.sh: no qf300 (set QF300=)" >&2; exit 2; }
font=${FONT:-FluidR3_GM.sf2}
if [[ $font != */* ]]; then
    for folder in /usr/share/sounds/sf2 /usr/share/sounds/sf3; do
        [ -e "$folder/$font" ] && { font=$folder/$font; break; }
    done
fi
[ -e "$font" ] || { echo "first_note.sh: no SoundFont $font" >&2; exit 2; }
case ${font##*/} in
    FluidR3_GM.sf2) goal=${GOAL_MS:-300} ;;
    TimGM6mb.sf2) goal=${GOAL_MS:-100} ;;
    *) goal=${GOAL_MS:-} ;;
esac
taskset=()
[ -n "${CORES:-}" ] && taskset=(taskset -c "$CORES")

work=$(mktemp -d)
openbox_pid="" qf_pid=""
cleanup() {
    [ -n "$qf_pid" ] && kill "$qf_pid" 2>/dev/null || true
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime PULSE_SERVER=unix:$work/no-pulse
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
sleep 1

# heard AUDIO: the sounds of the audio so far, one a line: start and length in ms.
heard() { [ -e "$1" ] && perl "$root/tests/binary/sound_spans.pl" <"$1" || true; }
# sounds_heard AUDIO COUNT: whether COUNT sounds have been heard and 300 ms have passed since.
sounds_heard() {
    local spans last
    spans=$(heard "$1")
    [ "$(grep -c . <<<"$spans")" -ge "$2" ] || return 1
    last=$(tail -n 1 <<<"$spans")
    [ "$(stat -c %s "$1")" -ge $(((${last% *} + ${last#* } + 300) * 1764 / 10)) ]
}
# wait_for SECONDS COMMAND...: polls the command every 10 ms for at most SECONDS.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.01
    done
}
# onset AUDIO SPAN_MS: the ms of the first sample, from 10 ms before the sound that sound_spans.pl
# heard at SPAN_MS, that reaches a tenth of the loudest of the 110 ms from there: finer than its
# 10 ms windows.
onset() {
    perl -e '
        binmode STDIN;
        my $from = int($ARGV[0] * 44.1) - 441;
        $from = 0 if $from < 0;
        seek(STDIN, $from * 4, 0);
        read(STDIN, my $data, 44100 * 4 * 0.2);
        my @s = unpack("s<*", $data);
        my $loudest = 0;
        for (grep { defined } @s[0 .. 2 * 4851]) { $loudest = abs($_) if abs($_) > $loudest }
        for my $i (0 .. $#s) {
            next if abs($s[$i]) < $loudest / 10;
            printf "%.2f\n", ($from + int($i / 2)) / 44.1;
            last
        }' "$2" <"$1"
}

echo "qf300: $qf300"
echo "SoundFont: $font${CORES:+, cores $CORES}"
echo "load before: $(uptime)"
figures=()
for ((round = 1; round <= rounds; round++)); do
    dir=$work/round$round
    mkdir -p "$dir/home" "$dir/config/Quillfret for Windows" "$dir/data/sounds/sf2" \
        "$dir/data/sounds/sf3" "$dir/no-data"
    printf '%s\n' "[Registration]" "YesOrNo=0" \
        >"$dir/config/Quillfret for Windows/Quillfret for Windows.ini"
    case $font in
        *.sf3) ln -s "$font" "$dir/data/sounds/sf3/" ;;
        *) ln -s "$font" "$dir/data/sounds/sf2/" ;;
    esac
    audio=$dir/audio.raw
    cat >"$dir/home/.asoundrc" <<EOF
pcm.!default {
    type file
    slave.pcm null
    file "| exec perl $root/tests/binary/paced_audio.pl $audio"
    format raw
}
EOF
    HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data \
        XDG_DATA_DIRS=$dir/no-data QF300_MIDI_LOG=$dir/midi.log \
        "${taskset[@]}" "$qf300" >"$dir/stdout" 2>"$dir/stderr" &
    qf_pid=$!
    wid="" end=$((SECONDS + 60))
    while [ -z "$wid" ] && ((SECONDS < end)); do
        wid=$(xdotool search --onlyvisible --pid "$qf_pid" --name '^Quillfret - ' 2>/dev/null |
              head -n 1) || true
    done
    [ -n "$wid" ] || { echo "round $round: no window"; exit 1; }
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    typed1=$EPOCHREALTIME
    xdotool key 5
    wait_for 60 sounds_heard "$audio.part" 1 || { echo "round $round: nothing heard"; exit 1; }
    sleep 1
    typed2=$EPOCHREALTIME
    xdotool key 5
    wait_for 30 sounds_heard "$audio.part" 2 || { echo "round $round: no second sound"; exit 1; }
    kill "$qf_pid"
    wait "$qf_pid" 2>/dev/null || true
    qf_pid=""
    wait_for 10 test -e "$audio" || { echo "round $round: the audio was not closed"; exit 1; }
    spans=$(heard "$audio")
    [ "$(grep -c . <<<"$spans")" = 2 ] ||
        { echo "round $round: heard $(tr '\n' ' ' <<<"$spans")"; exit 1; }
    heard1=$(onset "$audio" "$(sed -n '1s/ .*//p' <<<"$spans")")
    heard2=$(onset "$audio" "$(sed -n '2s/ .*//p' <<<"$spans")")
    late=$(awk -v h1="$heard1" -v h2="$heard2" -v t1="$typed1" -v t2="$typed2" \
        'BEGIN { printf "%.0f", (h1 - h2) - (t1 - t2) * 1000 }')
    sent=$(awk -v t1="$typed1" -v t2="$typed2" '$2 ~ /^9/ && $4 != "00" { s[++n] = $1 }
        END { if (n >= 2) printf "%.0f", (s[1] - s[2]) / 1000 - (t1 - t2) * 1000 }' \
        "$dir/midi.log")
    # The pacer's record: audio ms and how far behind it fell there. What the synthesizer was sent
    # while either was held up landed near that place; a note heard elsewhere kept its time.
    behind=$(awk -v h1="$heard1" -v h2="$heard2" '
        function near(h) { return h >= $1 - $2 - 100 && h <= $1 + 100 }
        near(h1) || near(h2) { printf "%s%d ms at %d", sep, $2, $1; sep = ", " }' \
        "$audio.behind" 2>/dev/null || true)
    if [ -n "$behind" ]; then
        echo "round $round: $late ms (sent $sent ms late), left out: the audio fell behind" \
            "its pace ($behind)"
    else
        echo "round $round: $late ms (sent $sent ms late)"
        figures+=("$late")
    fi
    if [ -n "${KEEP:-}" ]; then
        mkdir -p "$KEEP/round$round"
        cp "$dir"/audio.raw* "$dir/midi.log" "$KEEP/round$round/"
        echo "typed $typed1 $typed2 heard $heard1 $heard2" >"$KEEP/round$round/times"
    fi
    rm -f "$audio"
done
echo "load after: $(uptime)"
[ ${#figures[@]} -gt 0 ] || { echo "no round measured"; exit 1; }
printf '%s\n' "${figures[@]}" | sort -n | awk -v goal="$goal" -v font="${font##*/}" '
    { v[NR] = $1 }
    END {
        median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "first note late (ms) over %d processes, %s: min %d, median %d, max %d", NR, font,
               v[1], median, v[NR]
        if (goal != "") printf "; goal <= %d ms: %s", goal, median <= goal ? "met" : "NOT MET"
        printf "\n" }'
