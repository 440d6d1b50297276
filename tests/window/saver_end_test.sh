#!/bin/bash
# The end of a run in an adopted window, as xscreensaver brings it: a stop signal
# and the window destroyed, in either order, end the process at once and without a
# word; a window id that names no window is refused before anything is drawn.
# Usage: saver_end_test.sh FACETRAGLASS FOREIGN_WINDOW. Exits 77 (skipped) when Xvfb is missing.
set -u
prog=$(realpath "$1")
foreign=$(realpath "$2")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xwininfo import convert
start_display 1024x768
export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
export FACETRAGLASS_VIDEO=window
cd "$work"

# start_saver: a foreign window (foreign_pid, host_win) and the program drawing into
# it at full speed (saver_pid), standard error in saver_err.txt.
saver_runs=0
start_saver() {
    # A new file each time: the shell may look before the new helper has emptied an old one.
    saver_runs=$((saver_runs + 1))
    local id_file=$work/foreign$saver_runs.txt
    "$foreign" 800 600 >"$id_file" &
    foreign_pid=$!
    pids+=("$foreign_pid")
    poll 5 test -s "$id_file"
    host_win=$(head -1 "$id_file")
    XSCREENSAVER_WINDOW=$host_win "$prog" --root 9 >/dev/null 2>"$work/saver_err.txt" &
    saver_pid=$!
    pids+=("$saver_pid")
    sleep 1.5  # drawing by now
}
status_of_saver() { wait "$saver_pid"; echo $?; }
silent() { [ ! -s "$work/saver_err.txt" ]; }

start_saver
shot "$host_win" drawn.png
check "the hack draws into the foreign window" [ "$(colours drawn.png)" -gt 1 ]
kill "$foreign_pid"   # its connection goes, and its window with it
kill -TERM "$saver_pid"
check "window destroyed, then SIGTERM: the process ends soon" wait_gone "$saver_pid" 1
check "by SIGTERM (143)" [ "$(status_of_saver)" = 143 ]
check "and says nothing" silent

start_saver
kill -TERM "$saver_pid"
kill "$foreign_pid"
check "SIGTERM, then the window destroyed: the process ends soon" wait_gone "$saver_pid" 1
check "by SIGTERM (143)" [ "$(status_of_saver)" = 143 ]
check "and says nothing" silent

start_saver
kill "$foreign_pid"
check "the window destroyed without a signal: the process ends" wait_gone "$saver_pid" 2
check "with status 143" [ "$(status_of_saver)" = 143 ]
check "and says nothing" silent

for sig in TERM INT HUP; do
    start_saver
    kill -"$sig" "$saver_pid"
    check "SIG$sig while drawing: the process ends within a second" wait_gone "$saver_pid" 1
    check "by that signal" [ "$(status_of_saver)" = $((128 + $(kill -l "$sig"))) ]
    check "and says nothing" silent
    check "leaving the foreign window alone" kill -0 "$foreign_pid"
    kill "$foreign_pid"
done

XSCREENSAVER_WINDOW=0x7777777 timeout 10 "$prog" --root 9 >/dev/null 2>"$work/err.txt"
check "a window id that names no window: status 2" [ $? = 2 ]
check "with one line naming the setting" \
    eval '[ "$(wc -l <"$work/err.txt")" = 1 ] && grep -q "^facetraglass: XSCREENSAVER_WINDOW: " "$work/err.txt"'

finish
