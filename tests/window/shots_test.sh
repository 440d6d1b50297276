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

# Links planted under the next names: a dangling one into another folder, and one
# to a path that cannot exist. PrintScreen goes past both and never writes through.
mkdir elsewhere
ln -s "$work/elsewhere/planted.png" shots/facetraglass-0002.png
ln -s /nonexistent-folder/planted.png shots/facetraglass-0003.png
: >"$work/err.txt"
press Print
poll 5 grep -q saved "$work/err.txt"
check "PrintScreen goes past planted links" grep -q "saved $work/shots/facetraglass-0004.png" "$work/err.txt"
plain_file() { [ -f "$1" ] && [ ! -L "$1" ]; }
dangling_link() { [ -L "$1" ] && [ ! -e "$1" ]; }
check "into a file of its own" plain_file shots/facetraglass-0004.png
check "and writes nothing where a link leads" [ -z "$(ls -A elsewhere)" ]
check "leaving the links as they were" dangling_link shots/facetraglass-0002.png
: >"$work/err.txt"
press Print
poll 5 grep -q saved "$work/err.txt"
check "and goes on to the next number" [ -f shots/facetraglass-0005.png ]
check "saying only that" [ "$(cat "$work/err.txt")" = "facetraglass: saved $work/shots/facetraglass-0005.png" ]
press Escape
wait "$pid"
check "ESC ends the process with status 0" [ $? = 0 ]

FACETRAGLASS_SHOTS="$work/missing" timeout 10 "$prog" 9 </dev/null >"$work/out.txt" 2>"$work/err.txt"
check "a missing folder: status 2" [ $? = 2 ]
one_line_naming() { [ "$(wc -l <"$1")" = 1 ] && grep -q "^facetraglass: $2: " "$1"; }  # FILE SETTING
check "with one line naming the setting" one_line_naming "$work/err.txt" FACETRAGLASS_SHOTS

finish
