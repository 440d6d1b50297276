#!/bin/bash
# Facetraglass.scr under wine as Windows starts it: /s covers the screen on top
# and ends on a key, a click and a mouse move past a few pixels but not on a
# jiggle; /c shows its dialog, and what it chooses changes what /s draws; /p HWND
# draws in a child of that window, filling it, and ends when the window goes; a
# bad switch or handle gets a message box and status 2.
# Usage (inside tools/windows/wine-session.sh): saver_test.sh SCR WINDOW_PROBE.
# Exits 77 (skipped) without a display or a tool.
set -u
scr=$1
probe=$2
here=$(cd -- "$(dirname -- "$0")" && pwd)
run=$here/../../tools/windows/wine-run.sh

# shellcheck source=tests/window/xvfb_display.sh
. "$here/../window/xvfb_display.sh"
need_tools wine xdotool xwininfo import convert
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no display (run under tools/windows/wine-session.sh)"
    exit 77
fi
export FACETRAGLASS_CLOCK=2024-03-01T10:00:00
key='HKCU\Software\Facetraglass\Screensaver'
forget_choices() { "$run" reg delete "$key" /f >/dev/null 2>&1; }
forget_choices
trap 'forget_choices; cleanup' EXIT

root_size=$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')

start_saver() {  # start_saver SWITCH...: sets pid and win
    "$run" "$scr" "$@" >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    pids+=("$pid")
    win=$(find_window 15 --name '^Facetraglass$')
}
status_of() { wait "$1"; echo $?; }
drawn() { shot root "$work/$1" && [ "$(colours "$work/$1")" -gt 1 ]; }

# /s: the whole screen, on top, drawing; a jiggle leaves it, a move ends it.
start_saver /s
check "/s opens a window" [ -n "$win" ]
check "it covers the screen" poll 5 has_geometry "$win" "$root_size"
check "at its corner" [ "$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "," y}')" = 0,0 ]
check "on top of every window" [ "$("$run" "$probe" topmost Facetraglass | tr -d '\r')" = topmost ]
check "and draws" poll 10 drawn plain.png
check "on a plain black background" [ "$(pixel "$work/plain.png" 1 1)" = 000000 ]
xdotool mousemove 500 400
sleep 1
xdotool mousemove 503 397
sleep 1
check "a mouse jiggle of 3 pixels does not end it" kill -0 "$pid"
xdotool mousemove 540 400
check "a mouse move of 40 pixels ends it" wait_gone "$pid" 5
check "with status 0" [ "$(status_of "$pid")" = 0 ]

start_saver /s
xdotool windowfocus --sync "$win" 2>/dev/null
sleep 0.5
xdotool key --window "$win" space
check "a key ends /s" wait_gone "$pid" 5
check "with status 0" [ "$(status_of "$pid")" = 0 ]

start_saver
check "no switch runs as /s does" poll 5 has_geometry "$win" "$root_size"
xdotool click 1
check "a click ends it" wait_gone "$pid" 5
check "with status 0" [ "$(status_of "$pid")" = 0 ]

# /c: the dialog; Alt+R ticks the random background and Enter keeps it.
"$run" "$scr" /c >/dev/null 2>&1 &
dialog_pid=$!
pids+=("$dialog_pid")
dialog=$(find_window 15 --name '^Facetraglass Settings$')
check "/c shows the settings dialog" [ -n "$dialog" ]
xdotool windowfocus --sync "$dialog" 2>/dev/null
sleep 0.5
xdotool key --window "$dialog" alt+r
sleep 0.3
xdotool key --window "$dialog" Return
check "OK closes it" wait_gone "$dialog_pid" 5
check "with status 0" [ "$(status_of "$dialog_pid")" = 0 ]
check "the choice is kept" bash -c "'$run' reg query '$key' /v Background | grep -q random"
start_saver /s
random_background() { drawn random.png && [ "$(pixel "$work/random.png" 1 1)" != 000000 ]; }
check "and /s then draws on a random background" poll 10 random_background
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# /p: a child of the preview box, its size, gone with it.
"$run" "$probe" box 152 112 6 >"$work/box.txt" 2>/dev/null &
pids+=($!)
poll 15 has_line "$work/box.txt"
box=$(head -1 "$work/box.txt" | tr -d '\r')
"$run" "$scr" /p "$box" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
check "/p makes a child window filling the preview box" poll 15 grep -q 'child 152x112' "$work/box.txt"
check "the box is destroyed" poll 15 grep -q destroyed "$work/box.txt"
check "and /p ends with it" wait_gone "$pid" 5

# Bad switches and handles: a message box, then status 2.
for bad in "/p 1" "/x" "/p notanumber"; do
    # shellcheck disable=SC2086 # the switch and its handle are two words
    "$run" "$scr" $bad >/dev/null 2>&1 &
    pid=$!
    pids+=("$pid")
    box_win=$(find_window 15 --name '^Facetraglass$')
    check "$bad: a message box" [ -n "$box_win" ]
    [ -n "$box_win" ] && xdotool windowfocus --sync "$box_win" 2>/dev/null && xdotool key --window "$box_win" Return
    check "$bad: ends once it is closed" wait_gone "$pid" 5
    check "$bad: with status 2" [ "$(status_of "$pid")" = 2 ]
done

finish
