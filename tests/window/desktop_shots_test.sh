#!/bin/bash
# Screenshots and recordings under a desktop that takes PrintScreen for itself:
# openbox in its stock settings, which bind Print to a screenshot tool of its own.
# Ctrl+F5 saves the emulated monitor's picture, pixel for pixel what
# facetraglass-capture --png writes for the same moment, whatever the window's
# size; Ctrl+Alt+F5 records the same picture. Neither reaches the program; F5 does.
# The moment: `i` on the title screen opens the help window over the picture's
# first step, and it waits there, the same however late the key came.
# Usage: desktop_shots_test.sh FACETRAGLASS CAPTURE   (FACETRAGLASS_PRESENT=gpu: on the GPU path)
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick, setxkbmap or openbox is missing.
set -u
prog=$(realpath "$1")
capture=$(realpath "$2")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool import convert compare identify xwininfo xprop setxkbmap
[ "${FACETRAGLASS_PRESENT:-}" = gpu ] && need_software_gl
need_window_manager
start_display 1600x900
# The stock keymap gives Ctrl+Alt+F5 to the X server itself (the switch to virtual
# terminal 5), and no client ever sees it; users who want the key set the same.
setxkbmap -option srvrkeys:none
start_window_manager

clock=2024-03-01T10:00:00
export FACETRAGLASS_CLOCK=$clock
export FACETRAGLASS_VIDEO=window
unset FACETRAGLASS_FULLSCREEN FACETRAGLASS_ADAPTER
cd "$work"
mkdir shots
export FACETRAGLASS_SHOTS=$work/shots

# Keys through the real keyboard to the focused window, past the window manager's
# own bindings, as a user types them.
type_keys() { xdotool key "$@"; }
named() { grep -qx "facetraglass: $1 $work/shots/$2" "$work/err.txt"; }  # WORD FILE
size_of() { identify -format '%w x %h\n' "$1" 2>/dev/null | head -1; }
help_shown() {  # FILE: the help window's frame and fill on a 640 x 480 picture
    [ "$(pixel "$1" 470 58)" = FFFF55 ] && [ "$(region_colours "$1" 260x8+340+88)" = 1 ]
}
# The help window has come whole once two shots of the window agree: the title
# before it cycles its colours at every tick.
settled() {
    shot "$win" settled1.png && sleep 0.3 && shot "$win" settled2.png && same_image settled1.png settled2.png
}
resize_to() {  # WxH
    xdotool windowsize "$win" "${1%x*}" "${1#*x}"
    poll 5 has_geometry "$win" "$1"
}
# Ctrl+F5 and the name of the file it saved, as standard error gives it.
shoot_key() {  # FILE NAME
    type_keys ctrl+F5
    poll 5 named saved "$1"
}

"$capture" --clock "$clock" --keys 1:i --until 12 --png vga.png 2>/dev/null
"$capture" --clock "$clock" --adapter ega --keys 1:i --until 12 --png ega.png 2>/dev/null
check "the runner's VGA picture has the help window" help_shown vga.png

# --- VGA: a resized window, a recording, fullscreen --------------------------------
start
xdotool windowfocus --sync "$win"
type_keys i
check "the help window comes and waits" poll 10 settled

resize_to 1000x400
check "the window is resized to 1000 x 400" has_geometry "$win" 1000x400
check "Ctrl+F5 saves a screenshot where the desktop has PrintScreen" shoot_key facetraglass-0001.png
check "of the monitor's 4:3 picture, not the window" [ "$(size_of shots/facetraglass-0001.png)" = "640 x 480" ]
check "pixel for pixel the runner's --png of the same moment" same_image shots/facetraglass-0001.png vga.png

type_keys ctrl+alt+F5
check "Ctrl+Alt+F5 starts a recording" poll 5 named recording facetraglass-0002.gif
sleep 1
type_keys ctrl+alt+F5
check "and Ctrl+Alt+F5 again finishes it" poll 10 named saved facetraglass-0002.gif
check "a recording of the monitor's picture" [ "$(size_of shots/facetraglass-0002.gif)" = "640 x 480" ]
convert shots/facetraglass-0002.gif -coalesce +adjoin recorded-%03d.png
last_frame=$(ls recorded-*.png | tail -1)
check "whose frames are the runner's picture too" same_image recorded-000.png vga.png
check "to the last" same_image "$last_frame" vga.png

type_keys alt+Return
check "Alt+Enter: fullscreen" poll 5 has_geometry "$win" 1600x900
check "Ctrl+F5 in fullscreen" shoot_key facetraglass-0003.png
check "saves the same picture: none of the keys reached the program, whose help window waits" \
    same_image shots/facetraglass-0003.png vga.png

# F5 is the program's: any key closes the help window.
type_keys F5
shot_after_help() {
    rm -f shots/facetraglass-0004.png
    : >"$work/err.txt"
    shoot_key facetraglass-0004.png && ! help_shown shots/facetraglass-0004.png
}
check "F5 reaches the program and closes the help window" poll 5 shot_after_help
type_keys Escape
check "ESC ends the run" wait_gone "$pid" 5
kill "$pid" 2>/dev/null  # still there: the check has failed, and the wait ends
wait "$pid"
check "with status 0" [ $? = 0 ]

# --- EGA: 640 x 350 through the runner's 4:3 stretch --------------------------------
: >"$work/err.txt"
FACETRAGLASS_ADAPTER=ega start
xdotool windowfocus --sync "$win"
type_keys i
check "EGA: the help window comes and waits" poll 10 settled
resize_to 1000x400
check "EGA: Ctrl+F5 in a 1000 x 400 window" shoot_key facetraglass-0005.png
check "EGA: the 640 x 480 picture" [ "$(size_of shots/facetraglass-0005.png)" = "640 x 480" ]
check "EGA: pixel for pixel the runner's" same_image shots/facetraglass-0005.png ega.png
type_keys Escape Escape  # the first closes the help window
check "EGA: ESC ends the run" wait_gone "$pid" 5
kill "$pid" 2>/dev/null
wait "$pid"
check "with status 0" [ $? = 0 ]
check "standard error names the file and nothing else" \
    [ "$(cat "$work/err.txt")" = "facetraglass: saved $work/shots/facetraglass-0005.png" ]

finish
