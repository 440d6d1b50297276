#!/bin/bash
# Desktop fullscreen of the window front end: Alt+Enter there and back, and
# FACETRAGLASS_FULLSCREEN=1, on a virtual X display run by a window manager
# (fullscreen is a request to the window manager; bare Xvfb ignores it).
# Usage: fullscreen_test.sh FACETRAGLASS   (FACETRAGLASS_PRESENT=gpu: on the GPU path)
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or openbox is missing.
set -u
prog=$(realpath "$1")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool import convert compare xwininfo xprop
[ "${FACETRAGLASS_PRESENT:-}" = gpu ] && need_software_gl
need_window_manager

# A wide screen, so that the 4:3 picture has its bars left and right.
start_display 1600x900
start_window_manager

export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
export FACETRAGLASS_VIDEO=window
unset FACETRAGLASS_FULLSCREEN
cd "$work"

placement() { xwininfo -id "$win" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x "," y " " w "x" h}'; }
placed() { [ "$(placement)" = "$1" ]; }
fullscreen_state() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
# Keys through the real keyboard to the focused window, as a user types them.
type_keys() { xdotool key "$@"; }
# FILE: a 1200 x 900 picture in the middle of the screen, black columns on both sides.
letterboxed_sideways() {
    [ "$(region_max "$1" 198x900+0+0)" = 0 ] && [ "$(region_max "$1" 198x900+1402+0)" = 0 ] &&
        [ "$(region_max "$1" 3x900+201+0)" != 0 ] && [ "$(region_max "$1" 3x900+1396+0)" != 0 ]
}
shows_sideways_letterbox() { shot "$win" "$1" && letterboxed_sideways "$1"; }
help_shown() {  # FILE: the help window's frame and fill where the 640 x 480 layout puts them
    [ "$(pixel "$1" 470 58)" = FFFF55 ] && [ "$(region_colours "$1" 260x8+340+88)" = 1 ]
}
shows_help() { shot "$win" "$1" && help_shown "$1"; }
shows_no_help() { shot "$win" "$1" && ! help_shown "$1"; }
whole_picture() { [ "$(region_max "$1" 3x480+0+0)" != 0 ] && [ "$(region_max "$1" 3x480+637+0)" != 0 ]; }

# --- Alt+Enter there and back ----------------------------------------------------
start
xdotool windowfocus --sync "$win"
type_keys space
sleep 0.3
type_keys b  # background colour 1: the whole picture is lit, so its edges show
poll 3 placed "$(placement)"
windowed=$(placement)
check "window opens at 640x480 ($windowed)" [ "${windowed#* }" = 640x480 ]

type_keys alt+Return
poll 3 placed "0,0 1600x900"
check "Alt+Enter: the window covers the whole screen ($(placement))" placed "0,0 1600x900"
check "and the window manager has it fullscreen" fullscreen_state
poll 2 shows_sideways_letterbox full1.png
check "the picture is 4:3 with black bars left and right" letterboxed_sideways full1.png
sleep 0.5
shot_until 5 "$win" full2.png different_images full1.png full2.png
check "the picture keeps drawing in fullscreen" different_images full1.png full2.png

type_keys alt+Return
poll 3 placed "$windowed"
check "Alt+Enter again: back to the earlier size and place ($(placement))" placed "$windowed"
check "and not fullscreen" eval '! fullscreen_state'
shot_until 5 "$win" back.png whole_picture back.png
check "the picture fills the window again" whole_picture back.png
check "the run goes on" kill -0 "$pid"

# --- the program never sees Alt+Enter: the help window waits for any key ----------
type_keys i
poll 2 shows_help help.png
check "the help window opens" help_shown help.png
type_keys alt+Return
poll 3 placed "0,0 1600x900"
check "Alt+Enter over the help window: fullscreen" placed "0,0 1600x900"
sleep 0.3
shot "$win" help_full1.png
sleep 0.3
shot "$win" help_full2.png
check "the help window still waits in fullscreen" same_image help_full1.png help_full2.png
type_keys alt+Return
poll 3 placed "$windowed"
poll 2 shows_help help_back.png
check "after Alt+Enter twice the help window is still there" help_shown help_back.png
type_keys x
poll 2 shows_no_help after_help.png
check "the next key still reaches the program and removes it" eval '! help_shown after_help.png'
sleep 0.5
shot_until 5 "$win" drawing.png different_images after_help.png drawing.png
check "and the picture draws on" different_images after_help.png drawing.png

type_keys Escape
wait_gone "$pid" 3
check "ESC still ends the run" [ $? = 0 ]
wait "$pid"
check "with status 0" [ $? = 0 ]
check "and nothing on standard error" [ ! -s "$work/err.txt" ]

# --- FACETRAGLASS_FULLSCREEN=1 -------------------------------------------------------
FACETRAGLASS_FULLSCREEN=1 start 9
xdotool windowfocus --sync "$win"
type_keys b
poll 3 placed "0,0 1600x900"
check "FACETRAGLASS_FULLSCREEN=1 starts covering the screen ($(placement))" placed "0,0 1600x900"
check "as the window manager's fullscreen" fullscreen_state
poll 2 shows_sideways_letterbox start_full.png
check "with the 4:3 picture between black bars" letterboxed_sideways start_full.png
type_keys alt+Return
poll 3 has_geometry "$win" 640x480
check "Alt+Enter leaves it for the default window size ($(geometry "$win"))" has_geometry "$win" 640x480
shot_until 5 "$win" start_back.png whole_picture start_back.png
check "the picture fills that window" whole_picture start_back.png
type_keys Escape
wait_gone "$pid" 3
check "ESC ends it" [ $? = 0 ]
wait "$pid"
check "with status 0" [ $? = 0 ]

finish
