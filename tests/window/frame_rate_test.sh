#!/bin/bash
# FACETRAGLASS_FPS=1 under Xvfb, through the window surface and through GL: the
# frame rate's box in the window's bottom-left corner, white on black over the
# picture; it counts what the window presents, so a paused picture shows another
# rate; PrintScreen leaves it out.
# Usage: frame_rate_test.sh FACETRAGLASS
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or Mesa's GL is missing.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool import convert compare xwininfo
need_software_gl
start_display 1024x768

export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
export FACETRAGLASS_VIDEO=window
cd "$work"

# The box: 10 characters of the 8x16 font and 4 pixels round them, on 640 x 480.
box=88x24+0+456
above=640x456+0+0
black_and_white() { [ "$(convert "$1" -crop "$box" +repage -format '%c' histogram:info: |
    grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' ')" = "#000000 #FFFFFF " ]; }
box_of() { convert "$1" -crop "$box" +repage "$2"; }
drawn_above() { [ "$(region_max "$1" "$above")" != 0 ]; }

for present in surface gpu; do
    rm -f facetraglass-*.png
    FACETRAGLASS_FPS=1 FACETRAGLASS_PRESENT=$present start 9
    check "$present: the window is 640x480" [ "$(geometry "$win")" = 640x480 ]
    shot_until 5 "$win" drawing.png drawn_above drawing.png
    check "$present: the picture draws" drawn_above drawing.png
    check "$present: the box is white text on black" black_and_white drawing.png
    sleep 1.5  # a whole second counted while drawing
    shot "$win" drawing.png
    box_of drawing.png drawing_box.png

    # Paused, nothing new is presented: within two seconds the rate is another.
    press p
    rate_changed() { shot "$win" paused.png && box_of paused.png paused_box.png &&
        different_images drawing_box.png paused_box.png; }
    check "$present: paused, the box shows another rate" poll 5 rate_changed
    check "$present: still white text on black" black_and_white paused.png

    # The picture stands still now: PrintScreen takes it, without the box.
    sleep 1.2
    shot "$win" shown.png
    press Print
    check "$present: PrintScreen saves" poll 5 grep -q 'saved .*facetraglass-0001.png' "$work/err.txt"
    shot "$win" shown_after.png
    box_of shown.png shown_box.png
    box_of shown_after.png shown_after_box.png
    box_of facetraglass-0001.png saved_box.png
    convert facetraglass-0001.png -crop "$above" +repage saved_above.png
    convert shown.png -crop "$above" +repage shown_above.png
    check "$present: the screenshot is the picture the window shows" same_image saved_above.png shown_above.png
    if same_image shown_box.png shown_after_box.png; then
        check "$present: and has no box in its corner" different_images saved_box.png shown_box.png
    fi
    press p  # while paused only B and P act
    press Escape
    wait "$pid"
    check "$present: ESC ends the process with status 0" [ $? = 0 ]
done

# Without the setting, no box: the paused window shows what PrintScreen saves, its
# corner included.
rm -f facetraglass-*.png
start 9
shot_until 5 "$win" plain.png drawn_above plain.png
press p
sleep 0.5
shot "$win" plain.png
press Print
poll 5 grep -q 'saved .*facetraglass-0001.png' "$work/err.txt"
check "without FACETRAGLASS_FPS the window shows just the picture" same_image plain.png facetraglass-0001.png
press p
press Escape
wait "$pid"

finish
