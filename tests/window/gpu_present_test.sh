#!/bin/bash
# The GPU presentation path on a virtual X display, where Mesa's software
# rasteriser stands in for the GPU (FACETRAGLASS_PRESENT=gpu), checked from
# screenshots as the window surface is; and the setting's errors and defaults.
# Usage: gpu_present_test.sh FACETRAGLASS
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or Mesa's GL is missing.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool import convert compare xwininfo
need_software_gl
start_display 1280x1024

export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
export FACETRAGLASS_VIDEO=window
cd "$work"

draws_through_gl() { grep -q -E '_dri\.so|libGLX_mesa' "/proc/$1/maps"; }
# FILE: every 2 x 2 block of pixels is one colour, as a nearest-neighbour doubling makes it.
doubled_exactly() {
    convert "$1" -sample 50% -scale 200% "$work/redoubled.png" && same_image "$1" "$work/redoubled.png"
}
# FILE: the 4:3 place at (X,Y) W x H holds more colours than the 16 a mode can show.
smoothed() { [ "$(region_colours "$1" "$2")" -gt 16 ]; }

# --- a bad value -------------------------------------------------------------------
FACETRAGLASS_PRESENT=bogus "$prog" </dev/null >"$work/out.txt" 2>"$work/err.txt"
status=$?
check "FACETRAGLASS_PRESENT=bogus: status 2" [ "$status" = 2 ]
check "with one line naming the setting and its values" \
    [ "$(cat "$work/err.txt")" = \
        "facetraglass: FACETRAGLASS_PRESENT: 'bogus' is not accepted; use auto, gpu or surface" ]
check "and no window" [ -z "$(xdotool search --name '^Facetraglass$' 2>/dev/null)" ]

# --- auto on a software rasteriser is the window surface, GL never loaded -----------
for present in auto surface; do
    FACETRAGLASS_PRESENT=$present start 9
    sleep 0.3
    check "FACETRAGLASS_PRESENT=$present under Xvfb: no GL in the process" eval '! draws_through_gl "$pid"'
    press Escape
    wait "$pid"
done

# --- the GPU path ----------------------------------------------------------------------
export FACETRAGLASS_PRESENT=gpu
start
check "window opens at 640x480" [ "$(geometry "$win")" = 640x480 ]
check "the picture goes through GL" draws_through_gl "$pid"
check_title_picture_and_help

# Sharp bilinear while the picture stands still: at twice the size pure doubling,
# between whole sizes smoothed.
xdotool windowmove "$win" 0 0 windowsize "$win" 1280 960  # all of it on the screen
check "window resized to 1280x960" poll 5 has_geometry "$win" 1280x960
shot_until 5 "$win" double.png doubled_exactly double.png
check "at 1280x960 every pixel is doubled, nothing smoothed" doubled_exactly double.png
check "and the help window is where it was, twice as far" [ "$(pixel double.png 940 116)" = FFFF55 ]
xdotool windowsize "$win" 1000 750
check "window resized to 1000x750" poll 5 has_geometry "$win" 1000x750
shot_until 5 "$win" between.png smoothed between.png 1000x750+0+0
check "at 1000x750 the seams are smoothed" smoothed between.png 1000x750+0+0
check "while the inside of the frame's lines stays their colour" [ "$(pixel between.png 734 89)" = FFFF55 ]

press Print
# The name comes on standard error once the file is written.
check "and names it on standard error" poll 5 grep -q 'saved .*facetraglass-0001.png' "$work/err.txt"
check "PrintScreen saves a numbered PNG" [ -f facetraglass-0001.png ]
# The help window still waits: the picture is the one the window showed 1:1 at 640 x 480.
check "the PNG is the monitor's picture, not the 1000 x 750 window" same_image facetraglass-0001.png help.png

press x
help_gone() { [ "$(region_colours after_help.png 400x12+530+137)" != 1 ]; }
check "any key removes the help window" shot_until 5 "$win" after_help.png help_gone

check_letterbox_after_resizes

press Escape
wait "$pid"
check "ESC ends the process with status 0" [ $? = 0 ]
check "nothing on standard output" [ ! -s "$work/out.txt" ]
check "nothing on standard error but the screenshot's name" \
    [ "$(grep -vc 'saved facetraglass-0001.png' "$work/err.txt")" = 0 ]

# --- the end of a GPU run from outside --------------------------------------------------
start 9
sleep 0.3
kill -TERM "$pid"
wait_gone "$pid" 2
check "SIGTERM ends a GPU run at once" [ $? = 0 ]
wait "$pid" 2>/dev/null
check "by the signal itself" [ $? = 143 ]

finish
