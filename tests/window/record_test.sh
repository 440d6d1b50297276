#!/bin/bash
# Shift+PrintScreen under Xvfb: it records the emulated screen into the next free
# facetraglass-NNNN.gif of FACETRAGLASS_SHOTS until pressed again, or until the
# run ends by any means; the file plays either way.
# Usage: record_test.sh FACETRAGLASS FOREIGN_WINDOW. Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
prog=$(realpath "$1")
foreign=$(realpath "$2")  # its --close asks a window to close, as a window manager does

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool xwininfo identify
start_display 1024x768

export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
export FACETRAGLASS_VIDEO=window
cd "$work"
mkdir shots
frames() { identify "$1" 2>/dev/null | wc -l; }           # 0 when it does not decode
size_of_first() { identify -format '%w x %h\n' "$1" 2>/dev/null | head -1; }
named() { grep -qx "facetraglass: $1 $work/shots/$2" "$work/err.txt"; }  # WORD FILE

export FACETRAGLASS_SHOTS=$work/shots
start 9
press Print
poll 5 named saved facetraglass-0001.png
press shift+Print
check "Shift+PrintScreen takes the next number after a screenshot" poll 5 named recording facetraglass-0002.gif
sleep 3
press shift+Print
check "pressed again, it names the finished file" poll 10 named saved facetraglass-0002.gif
check "a GIF that decodes, with more than one frame" [ "$(frames shots/facetraglass-0002.gif)" -gt 1 ]
check "of the emulated monitor's 4:3 picture, not the window" \
    [ "$(size_of_first shots/facetraglass-0002.gif)" = "640 x 480" ]
check "no temporary file is left" [ "$(ls -A shots | grep -c '^\.')" = 0 ]

# A planted link at the next name is passed by, as for screenshots.
ln -s /nonexistent-folder/planted.gif shots/facetraglass-0003.gif
press shift+Print
check "a recording goes past a planted link" poll 5 named recording facetraglass-0004.gif
sleep 2
press Escape
wait "$pid"
check "ESC ends the run with status 0" [ $? = 0 ]
check "and finishes the recording" named saved facetraglass-0004.gif
check "which decodes" [ "$(frames shots/facetraglass-0004.gif)" -gt 1 ]
check "the link stays as it was" [ -L shots/facetraglass-0003.gif ]

for sig in TERM INT; do
    rm -f shots/*
    start 9
    press shift+Print
    poll 5 named recording facetraglass-0001.gif
    sleep 2
    kill -"$sig" "$pid"
    wait "$pid"
    check "SIG$sig while recording: the process ends by it" [ $? = $((128 + $(kill -l "$sig"))) ]
    check "after finishing the recording" named saved facetraglass-0001.gif
    check "which decodes, frames and all" [ "$(frames shots/facetraglass-0001.gif)" -gt 1 ]
done

rm -f shots/*
start 9
press shift+Print
poll 5 named recording facetraglass-0001.gif
sleep 1
"$foreign" --close "$win"
wait_gone "$pid" 10
wait "$pid"
check "closing the window while recording: status 0" [ $? = 0 ]
check "and the recording decodes" [ "$(frames shots/facetraglass-0001.gif)" -gt 1 ]

finish
