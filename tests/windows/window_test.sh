#!/bin/bash
# facetraglass.exe under wine on Xvfb, as a Windows user meets it: its window
# shows the emulated monitor pixel for pixel as the runner's --png of the same
# moment, and so do Ctrl+F5's screenshot and a Shift+PrintScreen recording;
# Alt+Enter covers the screen; a setting kept in the registry counts, the
# environment's over it, and a bad one is one line and status 2; Esc ends it.
# The moment: `i` on the title screen opens the help window over the picture's
# first step, and it waits there, however late the key came.
# Usage (inside tools/windows/wine-session.sh): window_test.sh FACETRAGLASS_EXE CAPTURE
# (CAPTURE: the Linux runner, or the Windows one, run under wine). Exits 77
# (skipped) without a display or a tool.
set -u
here=$(cd -- "$(dirname -- "$0")" && pwd)
run=$here/../../tools/windows/wine-run.sh
prog=$(realpath "$1")
capture=$(realpath "$2")

# shellcheck source=tests/window/xvfb_display.sh
. "$here/../window/xvfb_display.sh"
need_tools wine winepath xdotool xwininfo import convert compare identify
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no display (run under tools/windows/wine-session.sh)"
    exit 77
fi
clock=2024-03-01T10:00:00
export FACETRAGLASS_CLOCK=$clock
unset FACETRAGLASS_ADAPTER FACETRAGLASS_FULLSCREEN FACETRAGLASS_VIDEO
key='HKCU\Software\Facetraglass'
forget_settings() { "$run" reg delete "$key" /f >/dev/null 2>&1; }
forget_settings
trap 'forget_settings; cleanup' EXIT
cd "$work" || exit 1
mkdir shots
FACETRAGLASS_SHOTS=$(winepath -w "$work/shots" 2>/dev/null)
export FACETRAGLASS_SHOTS

reference() {  # reference FILE [RUNNER ARGS...]: the runner's picture of the moment
    local out=$1
    shift
    case $capture in
    *.exe) "$run" "$capture" --clock "$clock" --keys 1:i --until 12 --png "$(winepath -w "$work/$out")" "$@" ;;
    *) "$capture" --clock "$clock" --keys 1:i --until 12 --png "$work/$out" "$@" ;;
    esac 2>/dev/null
}
reference vga.png
reference ega.png --adapter ega

# facetraglass.exe through wine, which takes longer to show its window; keys go
# to it once it has the focus.
start_through=$run
window_wait=20
start_focused() {
    start
    xdotool windowfocus --sync "$win" 2>/dev/null
    sleep 0.5
}
settled() {  # the help window has come whole once two shots agree
    shot "$win" settled1.png && sleep 0.3 && shot "$win" settled2.png && same_image settled1.png settled2.png
}
saved() { grep -q "facetraglass: saved .*$1" "$work/err.txt"; }
size_of() { identify -format '%w x %h\n' "$1" 2>/dev/null | head -1; }
status_of() { wait "$1"; echo $?; }
quit() {  # Esc closes the help window, Esc again ends the program
    press Escape
    sleep 0.3
    press Escape
}

# --- VGA, from the environment's defaults ------------------------------------------
start_focused
check "the window opens at 640 x 480 on a 1024 x 768 screen" has_geometry "$win" 640x480
press i
check "the help window comes and waits" poll 10 settled
check "the window shows the runner's picture pixel for pixel" same_image settled2.png vga.png
press ctrl+F5
check "Ctrl+F5 saves a screenshot" poll 5 saved 'facetraglass-0001\.png'
check "named with a Windows path" grep -q 'saved [A-Z]:\\.*\\facetraglass-0001\.png' "$work/err.txt"
check "the runner's picture too" same_image shots/facetraglass-0001.png vga.png
press shift+Print
check "Shift+PrintScreen starts a recording" poll 5 grep -q 'recording .*facetraglass-0002\.gif' "$work/err.txt"
sleep 1
press shift+Print
check "and again finishes it" poll 10 saved 'facetraglass-0002\.gif'
convert shots/facetraglass-0002.gif -coalesce +adjoin recorded-%03d.png
check "a recording of the runner's picture" same_image recorded-000.png vga.png
press alt+Return
check "Alt+Enter covers the screen" poll 5 has_geometry "$win" "$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
press alt+Return
check "and again gives back the window" poll 5 has_geometry "$win" 640x480
quit
check "Esc ends it" wait_gone "$pid" 10
check "with status 0" [ "$(status_of "$pid")" = 0 ]

# --- the registry: HKEY_CURRENT_USER\Software\Facetraglass ---------------------------
"$run" reg add "$key" /v FACETRAGLASS_ADAPTER /t REG_SZ /d ega /f >/dev/null 2>&1
shoot() {  # shoot NUMBER: the help window's moment, saved by Ctrl+F5
    press i
    poll 10 settled
    press ctrl+F5
    poll 5 saved "facetraglass-$1\.png"
    quit
    wait_gone "$pid" 10
}
start_focused
shoot 0003
check "a setting in the registry counts: EGA's picture" same_image shots/facetraglass-0003.png ega.png
FACETRAGLASS_ADAPTER=vga start_focused
shoot 0004
check "the environment's over the registry's" same_image shots/facetraglass-0004.png vga.png

"$run" reg add "$key" /v FACETRAGLASS_ADAPTER /t REG_SZ /d cgaa /f >/dev/null 2>&1
timeout 20 "$run" "$prog" >"$work/out.txt" 2>"$work/err.txt"
check "a bad setting in the registry: status 2" [ $? = 2 ]
check "and one line naming it" bash -c "[ \"\$(tr -d '\r' <'$work/err.txt' | wc -l)\" = 1 ] && grep -q '^facetraglass: FACETRAGLASS_ADAPTER: ' '$work/err.txt'"

finish
