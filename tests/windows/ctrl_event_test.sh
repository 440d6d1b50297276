#!/bin/bash
# Ctrl+C and Ctrl+Break as a Windows console sends them, under wine: the runner
# writing a long recording in a console of its own is sent the event once its
# temporary file is there, and must end within two seconds with the status of a
# console program stopped so (STATUS_CONTROL_C_EXIT), leaving neither the output
# nor its temporary file, and having said nothing on its console; the window, on
# its title screen, the same. An event wine will not send is reported as
# skipped, with what wine answered.
# Usage (inside tools/windows/wine-session.sh):
#   ctrl_event_test.sh RUNNER CONSOLE_CTRL_EVENT [FACETRAGLASS_EXE]
# Exits 77 (skipped) without wine, or when no event could be sent.
set -u
runner=$1
helper=$2
window=${3:-}
here=$(cd -- "$(dirname -- "$0")" && pwd)
run=$here/../../tools/windows/wine-run.sh

# shellcheck source=tests/window/xvfb_display.sh
. "$here/../window/xvfb_display.sh"
need_tools wine winepath
runner_w=$(winepath -w "$runner")
sent=0
sends=0
said() { sed -n 's/^said //p' "$1"; }

# send EVENT NAME WAIT_FOR PROGRAM [ARGS...]: PROGRAM stopped by EVENT (c, break)
# once WAIT_FOR is there; sets out to what the helper printed, or returns 1 when
# the event was not sent.
send() {
    local event=$1 name=$2 status
    sends=$((sends + 1))
    out=$work/sent-$sends
    "$run" "$helper" "$event" "${@:3}" </dev/null >"$out.txt" 2>"$out.err"
    status=$?
    if [ "$status" = 77 ]; then
        echo "skip - $name: wine does not send it ($(tr -d '\r' <"$out.err"))"
        return 1
    fi
    sent=$((sent + 1))
    check "$name: sent once the program is running" [ "$status" = 0 ]
    [ "$status" = 0 ] || sed 's/^/  /' "$out.err"
    tr -d '\r' <"$out.txt" >"$out"
    sed 's/^/  /' "$out"
    check "$name: ends it with STATUS_CONTROL_C_EXIT" grep -qx 'status 0xC000013A' "$out"
    check "$name: within two seconds" [ "$(sed -n 's/^ms //p' "$out")" -lt 2000 ]
    check "$name: it says nothing on its console" [ -z "$(said "$out")" ]
    return 0
}

# The runner's recording, stopped once its temporary file is there.
stop_runner() {  # stop_runner EVENT NAME
    local dir=$work/runner-$1 dir_w
    mkdir -p "$dir"
    dir_w=$(winepath -w "$dir")
    send "$1" "$2 to the runner" "$dir_w\\.out.gif.facetraglass-*" "$runner_w" --clock 2024-03-01T10:00:00 \
        --until 600 --gif "$dir_w\\out.gif" || return
    check "$2 to the runner: leaves no output and no temporary file" [ -z "$(ls -A "$dir")" ]
    ls -A "$dir" | sed 's/^/  left: /'
}
stop_runner c Ctrl+C
stop_runner break Ctrl+Break

# The window, on its title screen, on a display of its own with a window
# manager: without one wine waits 2 s for each window it hides to be withdrawn
# ("wait_for_withdrawn_state ... wait timed out"), which no desktop does.
has_tools() { for tool in "$@"; do command -v "$tool" >/dev/null || return; done; }
if [ -n "$window" ] && ! has_tools Xvfb xwininfo xprop openbox; then
    echo "skip - the window: no Xvfb or no window manager (apt-get install xvfb x11-utils openbox)"
elif [ -n "$window" ]; then
    start_display 1024x768
    start_window_manager
    export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
    unset FACETRAGLASS_ADAPTER FACETRAGLASS_FULLSCREEN FACETRAGLASS_VIDEO
    window_w=$(winepath -w "$window")
    send c "Ctrl+C to the window" window:Facetraglass "$window_w"
    send break "Ctrl+Break to the window" window:Facetraglass "$window_w"
fi

[ "$sent" -gt 0 ] || exit 77
finish
