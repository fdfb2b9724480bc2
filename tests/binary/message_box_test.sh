#!/usr/bin/env bash
# Every kind of message box (no icon, each icon, short and long text) as the programs show it,
# over a dialog, under the window manager: the screen shows the box's text as the box drew it,
# not a blank or black rectangle. Last, qf300's own box of Help > About > System Info, which
# must look like the first one.
source "$(dirname "$0")/lib.sh"

long="The file could not be written: the folder is read-only or the disk is full. Nothing was \
changed on the disk, and the document stays open, so that it can be saved somewhere else."
kinds=("0|System Information Is Unavailable At This Time" "0|$long" "0|OK"
       "16|Bad Format" "35|Do you want to save the changes to this document?"
       "48|Please choose the file to export to first." "64|$long")

# dark_pixels IMAGE: how many pixels are darker than mid-grey.
dark_pixels() {
    convert "$1" -colorspace gray -threshold 50% -negate -format '%[fx:round(w*h*mean)]' info:
}

# screen_shows WID PICTURE PLACE: the box's area of the screen is no blank or black rectangle (its
# dark pixels are a small part of it), and where the box's own picture has its text (PLACE,
# "x y w h"), the screen shows that text exactly.
screen_shows() {
    local wid=$1 picture=$2 x y w h tx ty tw th dark differ
    eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print "x=" $NF}
        /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "w=" $NF}
        /Height:/ {print "h=" $NF}')"
    read -r tx ty tw th <<<"$3"
    [ "${tw:-0}" -gt 0 ] || { echo "the box has no text label"; return 1; }
    import -window root -crop "${w}x${h}+$x+$y" +repage "$QF_TMP/screen.png"
    dark=$(dark_pixels "$QF_TMP/screen.png")
    [ "$dark" -le $((w * h / 4)) ] || { echo "$dark of $((w * h)) pixels are dark"; return 1; }
    convert "$picture" -crop "${tw}x${th}+$tx+$ty" +repage "$QF_TMP/text.png"
    [ "$(dark_pixels "$QF_TMP/text.png")" -ge 10 ] || { echo "the box drew no text"; return 1; }
    differ=$(compare -metric AE "$QF_TMP/screen.png[${tw}x${th}+$tx+$ty]" "$QF_TMP/text.png" \
             null: 2>&1) || true
    [ "$differ" = 0 ] || { echo "$differ pixels of the text differ from the box's own"; return 1; }
}

# screen_shows_now WID PICTURE PLACE: screen_shows, its reason left in `why`.
screen_shows_now() { why=$(screen_shows "$@"); }
# shows WID PICTURE PLACE: waits until the screen shows the box (a busy machine paints it late).
shows() { wait_until screen_shows_now "$@"; }

# box_up: whether msgbox_show has put its box up and said where.
box_up() {
    [ -s "$QF_TMP/stdout" ] && return 0
    kill -0 "$QF_PID" 2>/dev/null || { cat "$QF_TMP/stderr" >&2; fail "msgbox_show ended"; }
    return 1
}

# The pointer away from the boxes: a button under it is drawn lit.
xdotool mousemove 0 0
failed=0
for kind in "${kinds[@]}"; do
    style=${kind%%|*} text=${kind#*|}
    picture="$QF_TMP/box.png"
    "$QF_TEST_TOOLS/msgbox_show" "$style" "$text" "$picture" >"$QF_TMP/stdout" 2>"$QF_TMP/stderr" &
    QF_PID=$!
    wait_until box_up || fail "msgbox_show put up no box"
    read -r wid place <"$QF_TMP/stdout"
    shows "$wid" "$picture" "$place" ||
        { echo "FAIL: style $style, \"${text:0:40}\": $why" >&2; failed=$((failed + 1)); }
    send_keys "$wid" Return
    wait_exit
    [ "$QF_STATUS" = 0 ] || { cat "$QF_TMP/stderr" >&2; fail "msgbox_show ended with $QF_STATUS"; }
    # The first box is the one qf300 shows below: its picture is kept to compare.
    [ -e "$QF_TMP/first.png" ] || { cp "$picture" "$QF_TMP/first.png"; first=$place; }
    rm -f "$QF_TMP/stdout" "$picture"
done

# A system-information program that cannot start: the box saying none is available.
qf_settings "[Registration]" "YesOrNo=0" "[SystemInfo]" "Path=$QF_TMP/none"
start_qf300
main=$(wait_window '^Quillfret - ')
send_keys "$main" alt+h a
about=$(wait_window '^About $')
send_keys "$about" alt+s
box=$(wait_window '^Quillfret for Windows$')
shows "$box" "$QF_TMP/first.png" "$first" ||
    { echo "FAIL: System Info: $why" >&2; failed=$((failed + 1)); }
send_keys "$box" Return
send_keys "$about" Return
end_program "$main"
[ "$failed" = 0 ] || fail "$failed boxes not shown"
echo "1 passed, 0 failed"
