#!/bin/bash
# FACETRAGLASS_SHOTS under Xvfb: PrintScreen saves into the folder it names, and a
# folder that cannot be used is refused at start.
# Usage: shots_test.sh FACETRAGLASS. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool xwininfo
start_display 1024x768

export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
export FACETRAGLASS_VIDEO=window
cd "$work"
mkdir shots

FACETRAGLASS_SHOTS="$work/shots" start 9
press Print
# The name comes on standard error once the file is written.
poll 5 grep -q saved "$work/err.txt"
check "PrintScreen saves into FACETRAGLASS_SHOTS" [ -f shots/facetraglass-0001.png ]
check "and nothing into the current folder" [ ! -e facetraglass-0001.png ]
check "and names it on standard error" grep -q "saved $work/shots/facetraglass-0001.png" "$work/err.txt"
press Escape
wait "$pid"
check "ESC ends the process with status 0" [ $? = 0 ]

FACETRAGLASS_SHOTS="$work/missing" timeout 10 "$prog" 9 </dev/null >"$work/out.txt" 2>"$work/err.txt"
check "a missing folder: status 2" [ $? = 2 ]
one_line_naming() { [ "$(wc -l <"$1")" = 1 ] && grep -q "^facetraglass: $2: " "$1"; }  # FILE SETTING
check "with one line naming the setting" one_line_naming "$work/err.txt" FACETRAGLASS_SHOTS

finish
