#!/bin/bash
# Without XDG_RUNTIME_DIR, libwayland can reach no compositor, and says so on
# standard error whenever SDL probes for one. The program's own line is the only
# one, from the program and from the screensaver launcher that runs it, and none
# is left on the terminal that takes over; a real X display still opens the window.
# Usage: no_wayland_test.sh FACETRAGLASS LAUNCHER
# Exits 77 (skipped) when Xvfb, xdotool or tmux is missing.
set -u
prog=$(realpath "$1")
launcher=$(realpath "$2")

. "$(dirname "$0")/xvfb_display.sh"
need_tools Xvfb xdotool xwininfo tmux

unset XDG_RUNTIME_DIR WAYLAND_DISPLAY WAYLAND_SOCKET SDL_VIDEODRIVER FACETRAGLASS_FULLSCREEN
export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
cd "$work"

# An X display no server has.
n=777
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
nowhere=:$n

only_line() {  # FILE LINE: FILE holds that one line and nothing else
    [ "$(cat "$1")" = "$2" ]
}

# --- no display to reach -------------------------------------------------------------
DISPLAY=$nowhere FACETRAGLASS_VIDEO=window "$prog" 9 </dev/null >out.txt 2>err.txt
status=$?
check "FACETRAGLASS_VIDEO=window and no X server: status 2" [ "$status" = 2 ]
check "with the program's one line ($(head -1 err.txt))" \
    only_line err.txt "facetraglass: no display: cannot open a window"

DISPLAY=$nowhere FACETRAGLASS_VIDEO=auto "$prog" 9 </dev/null >out.txt 2>err.txt
status=$?
check "FACETRAGLASS_VIDEO=auto, no X server and no terminal: status 2" [ "$status" = 2 ]
check "with the program's one line ($(head -1 err.txt))" only_line err.txt "facetraglass: no display and no terminal"

DISPLAY=$nowhere "$launcher" </dev/null >out.txt 2>err.txt
status=$?
check "the screensaver launcher: status 2" [ "$status" = 2 ]
check "with the program's one line ($(head -1 err.txt))" only_line err.txt "facetraglass: no display and no terminal"

# A runtime folder with no compositor in it: Wayland is probed, and fails quietly.
mkdir -m 700 runtime
XDG_RUNTIME_DIR=$work/runtime DISPLAY=$nowhere FACETRAGLASS_VIDEO=window "$prog" 9 </dev/null >out.txt 2>err.txt
status=$?
check "an empty XDG_RUNTIME_DIR: status 2" [ "$status" = 2 ]
check "with the program's one line" only_line err.txt "facetraglass: no display: cannot open a window"

# --- the terminal as the fallback: nothing left on its screen ----------------------------
# The line would come before the terminal takes over, and stay once it gives back.
tmux_() { tmux -S "$work/tmux.socket" -f /dev/null "$@"; }
tmux_ new-session -d -x 100 -y 30 \
    "env LANG=C.UTF-8 DISPLAY=$nowhere FACETRAGLASS_VIDEO=auto $prog 9; echo \$? >$work/terminal.status; exec sleep 600"
pids+=("$(tmux_ display-message -p '#{pane_pid}')")
drawn() { tmux_ capture-pane -p | grep -q '[^ ]'; }
check "the terminal takes over" poll 10 drawn
sleep 0.5
tmux_ send-keys Escape
check "ESC ends the run there" poll 10 has_line "$work/terminal.status"
check "with status 0" [ "$(cat "$work/terminal.status" 2>/dev/null)" = 0 ]
tmux_ capture-pane -p >terminal.txt
check "and nothing is left on the terminal's screen" [ -z "$(tr -d ' \n' <terminal.txt)" ]
tmux_ kill-server

# --- a real X display, still without XDG_RUNTIME_DIR --------------------------------------
start_display 1024x768
export FACETRAGLASS_VIDEO=window
start 9
check "the window opens on X without XDG_RUNTIME_DIR" [ -n "$win" ]
press Escape
check "ESC ends the run" wait_gone "$pid" 5
kill "$pid" 2>/dev/null
wait "$pid"
check "with status 0" [ $? = 0 ]
check "and nothing on standard error" [ ! -s "$work/err.txt" ]

finish
