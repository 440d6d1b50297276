#!/bin/bash
# An event on its way to a window that closes meanwhile ends nothing: the
# window's run closed by its window manager ends with status 0, not with Xlib's
# report of the event the server refused. Usage: late_event_test.sh PROBE
set -u
probe=$(realpath "$1")
. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xwininfo
start_display 640x480
SDL_VIDEODRIVER=x11 "$probe" >"$work/out.txt" 2>"$work/err.txt"
check "an event refused for a window that is gone ends nothing: status 0" [ $? = 0 ]
check "and nothing on standard error" [ ! -s "$work/err.txt" ]
finish
