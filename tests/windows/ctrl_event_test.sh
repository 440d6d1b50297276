#!/bin/bash
# Ctrl+C, Ctrl+Break and the console's closing as Windows delivers them, under
# wine: the runner writing a long recording in a console of its own is sent the
# event once its temporary file is there, and must end within two seconds with
# the status of a console program stopped so (STATUS_CONTROL_C_EXIT), leaving
# neither the output nor its temporary file, and having said nothing on its
# console; the window, on its title screen, the same. An event wine's console
# will not send is reported as skipped, with what wine answered.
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

# How each event is sent (console_ctrl_event's HOW:EVENT) and named here. Wine
# 8.0's console sends only Ctrl+C; the rest go as Windows hands an event to a
# process after its console sent it: a thread of the process's at CtrlRoutine.
cases=("console:c Ctrl+C" "console:break Ctrl+Break" "thread:break Ctrl+Break's thread"
    "thread:close the console's closing")

# send HOW:EVENT NAME WAIT_FOR PROGRAM [ARGS...]: PROGRAM stopped by the event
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
for c in "${cases[@]}"; do
    event=${c%% *}
    name="${c#* } to the runner"
    dir=$work/runner-$sends
    mkdir -p "$dir"
    dir_w=$(winepath -w "$dir")
    send "$event" "$name" "$dir_w\\.out.gif.facetraglass-*" "$runner_w" --clock 2024-03-01T10:00:00 \
        --until 600 --gif "$dir_w\\out.gif" || continue
    check "$name: leaves no output and no temporary file" [ -z "$(find "$dir" -mindepth 1)" ]
    find "$dir" -mindepth 1 -printf '  left: %f\n'
done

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
    for c in "${cases[@]}"; do
        send "${c%% *}" "${c#* } to the window" window:Facetraglass "$window_w"
    done
fi

[ "$sent" -gt 0 ] || exit 77
finish
