#!/bin/bash
# End-to-end checks of the window front end on a virtual X display, from
# screenshots. Usage: xvfb_test.sh FACETRAGLASS FOREIGN_WINDOW
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
prog=$(realpath "$1")
foreign=$(realpath "$2")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool import convert compare xwininfo
start_display 1280x1024

export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
export FACETRAGLASS_VIDEO=window
cd "$work"

# --- the title screen, the picture, the help window, ESC -------------------------
start
check "window opens at 640x480 on a 1280x1024 desktop" [ "$(geometry "$win")" = 640x480 ]
check_title_picture_and_help

press x
# The window's update of a frame reaches the X server as several pieces, and a
# screenshot may fall between them: looked at until the inside and the frame
# have both gone.
help_gone() {
    [ "$(region_colours after_help.png 260x8+340+88)" != 1 ] && [ "$(region_colours after_help.png 290x2+330+57)" != 1 ]
}
check "any key removes the help window" shot_until 5 "$win" after_help.png help_gone
check "its frame is gone" [ "$(region_colours after_help.png 290x2+330+57)" != 1 ]

check_letterbox_after_resizes

press Print
# The name comes on standard error once the file is written.
check "and names it on standard error" poll 5 grep -q 'saved .*facetraglass-0001.png' "$work/err.txt"
check "PrintScreen saves a numbered PNG" [ -f facetraglass-0001.png ]
check "the PNG is the monitor's 640 x 480 picture, not the 800 x 900 window" \
    [ "$(convert facetraglass-0001.png -format %wx%h info: 2>/dev/null)" = 640x480 ]

press Escape
wait "$pid"
check "ESC ends the process with status 0" [ $? = 0 ]
check "nothing on standard output" [ ! -s "$work/out.txt" ]

# --- ending the run from outside ---------------------------------------------
start 9
"$foreign" --close "$win"
wait_gone "$pid" 3
check "closing the window ends the run at once" [ $? = 0 ]
wait "$pid"
check "with status 0" [ $? = 0 ]

for sig in INT TERM HUP; do
    start 9
    sleep 0.3
    kill -"$sig" "$pid"
    wait_gone "$pid" 2
    check "SIG$sig ends the run at once" [ $? = 0 ]
    wait "$pid" 2>/dev/null
    status=$?
    check "by the signal itself (status $status)" [ "$status" = $((128 + $(kill -l "$sig"))) ]
    check "and the window is gone" [ -z "$(xdotool search --onlyvisible --name '^Facetraglass$' 2>/dev/null)" ]
done

# At any speed: on a very slow PC a single mode set lasts seconds of wall time,
# on a very fast one a frame's worth of work does; the run still stops at once.
for speed in 0.01 1000; do
    FACETRAGLASS_SPEED=$speed start 9
    sleep 0.5
    kill -TERM "$pid"
    wait_gone "$pid" 1
    check "SIGTERM at FACETRAGLASS_SPEED=$speed ends the run within a second" [ $? = 0 ]
    wait "$pid" 2>/dev/null
    check "by SIGTERM itself" [ $? = 143 ]
done

start
sleep 0.3
press ctrl+c 2>/dev/null  # the window may be gone before the key is let go
wait_gone "$pid" 2
check "Ctrl+C ends the program at once" [ $? = 0 ]

# --- the screensaver's window ------------------------------------------------
"$foreign" 900 600 >"$work/foreign.txt" &
foreign_pid=$!
pids+=("$foreign_pid")
check "the screensaver's window is made and names its id" poll 5 has_line "$work/foreign.txt"
host_win=$(head -1 "$work/foreign.txt")
XSCREENSAVER_WINDOW=$host_win "$prog" --root 9 >/dev/null 2>"$work/saver_err.txt" &
saver=$!
pids+=("$saver")
# 900 x 600: the 4:3 picture is 800 x 600 with 50 columns of black on each side.
saver_drawn() { [ "$(region_max saver.png 800x600+50+0)" != 0 ] && [ "$(pixel saver.png 2 2)" = 000000 ]; }
check "draws into the given window" shot_until 5 "$host_win" saver.png saver_drawn
check "no window of its own" [ -z "$(xdotool search --name '^Facetraglass$' 2>/dev/null)" ]
check "letterboxed left" [ "$(region_max saver.png 48x600+0+0)" = 0 ]
check "letterboxed right" [ "$(region_max saver.png 48x600+852+0)" = 0 ]
check "the window's own white is covered" [ "$(pixel saver.png 2 2)" = 000000 ]
xdotool windowsize "$host_win" 600 700
# 600 x 700: the picture is 600 x 450 with 125 lines above and below.
saver_resized() { [ "$(region_max saver2.png 600x123+0+0)" = 0 ] && [ "$(region_max saver2.png 600x446+0+127)" != 0 ]; }
shot_until 5 "$host_win" saver2.png saver_resized
check "follows the window's resize: bar above" [ "$(region_max saver2.png 600x123+0+0)" = 0 ]
check "bar below" [ "$(region_max saver2.png 600x123+0+577)" = 0 ]
check "picture between" [ "$(region_max saver2.png 600x446+0+127)" != 0 ]
kill -TERM "$saver"
wait_gone "$saver" 2
check "SIGTERM ends the screensaver promptly" [ $? = 0 ]
wait "$saver"
check "by SIGTERM itself" [ $? = 143 ]
check "and says nothing" [ ! -s "$work/saver_err.txt" ]
kill "$foreign_pid"

# --- no display ----------------------------------------------------------------
DISPLAY= FACETRAGLASS_VIDEO=auto "$prog" </dev/null >/dev/null 2>"$work/nodisplay.txt"
status=$?
check "no display and no terminal: status 2" [ "$status" = 2 ]
check "with one line saying why" [ "$(cat "$work/nodisplay.txt")" = "facetraglass: no display and no terminal" ]

finish
