#!/usr/bin/env bash
# The key path from outside, against its reference: key_latency types digits into qf300 (showing
# twelve full staves) and into key_reference (a window that draws one glyph per key), each in a
# fresh process, in turn, under one Xvfb at the real screen size with the window manager openbox.
# Prints the load, then one line per program and round.
#
#   bash bench/key_path.sh BUILD_DIR [ROUNDS] [KEYS]      (BUILD_DIR from `make bench`)
set -euo pipefail
build=$(cd "$1" && pwd); rounds=${2:-3}; keys=${3:-300}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KEY_PATH_DISPLAY_UP:-}" ]; then
    export KEY_PATH_DISPLAY_UP=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/key_path.sh" "$build" "$rounds" "$keys"
fi

work=$(mktemp -d)
openbox_pid=""
cleanup() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Quillfret for Windows" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A registered copy: no start-up window before the main window.
printf '%s\n' "[Registration]" "YesOrNo=0" >"$XDG_CONFIG_HOME/Quillfret for Windows/Quillfret for Windows.ini"
"$build/bench/key_document" "$work/staves.qf3"

openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1

echo "load: $(uptime)"
for ((round = 1; round <= rounds; round++)); do
    # The cursor's cell holds 0: 3 and 4 in turn change it at every press.
    "$build/bench/key_latency" qf300 "$keys" 3 4 -- "$build/bin/qf300" "$work/staves.qf3"
    "$build/bench/key_latency" key_reference "$keys" 3 4 -- "$build/bench/key_reference"
done
echo "load: $(uptime)"
