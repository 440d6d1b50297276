#!/bin/bash
# The running picture (digit 9) in real terminals under Xvfb (xterm as a VT340,
# also with tmux inside it passing sixel through, mlterm), half blocks before
# and real pixels after, in one run: bytes a second the program writes to the
# terminal (its wchar in /proc), the terminal emulator's CPU and the program's
# (user and system time in /proc, as a share of one core), over SECONDS (60 by
# default) after a second of start-up; then the start-up with and without the
# graphics queries. Terminals that are not installed are left out.
# Usage: bash bench/terminal/pixel_terminals.sh BUILD [SECONDS [ONLY]]: ONLY, a
# grep pattern, picks the runs by name.
set -u
build=$(realpath "$1")
seconds=${2:-60}
only=${3:-}
prog=$build/src/frontends/facetraglass
here=$(dirname "$(realpath "$0")")
. "$here/../../tests/window/xvfb_display.sh"
need_tools xdotool python3
cd "$work"
start_display 1920x1080
hz=$(getconf CLK_TCK)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
written() { awk '/^wchar/{print $2}' "/proc/$1/io"; }

measure() {  # measure NAME GRAPHICS COMMAND...: facetraglass 9 in the terminal COMMAND opens
    local name=$1 graphics=$2
    shift 2
    if [ -n "$only" ] && ! grep -q -- "$only" <<<"$name"; then return; fi
    runs=$((${runs:-0} + 1))
    local base=$work/run$runs
    cat >"$base.sh" <<SCRIPT
echo \$\$ > $base.pid
exec env FACETRAGLASS_VIDEO=terminal FACETRAGLASS_TERMINAL_GRAPHICS=$graphics FACETRAGLASS_CLOCK=1991-05-04T10:00:00 LANG=C.UTF-8 "$prog" 9
SCRIPT
    "$@" "$base.sh" >/dev/null 2>&1 &
    local term=$!
    pids+=("$term")
    poll 10 has_line "$base.pid" || { echo "$name: the terminal did not start"; return; }
    local pid
    pid=$(cat "$base.pid")
    sleep 1
    local t0 p0 w0 t1 p1 w1
    t0=$(ticks "$term") p0=$(ticks "$pid") w0=$(written "$pid")
    sleep "$seconds"
    t1=$(ticks "$term") p1=$(ticks "$pid") w1=$(written "$pid")
    kill "$pid" "$term" 2>/dev/null
    python3 -c "print('%-34s %8.1f KB/s written   terminal %5.2f%% of a core   program %5.2f%%' % ('$name', ($w1 - $w0) / $seconds / 1000, 100 * ($t1 - $t0) / $hz / $seconds, 100 * ($p1 - $p0) / $hz / $seconds))"
    sleep 1
}

if command -v xterm >/dev/null; then
    xterm_vt340=(xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -fn 6x13 -geometry 120x42+0+0 -e sh)
    measure "xterm 120x42, half blocks" blocks "${xterm_vt340[@]}"
    measure "xterm 120x42, sixel boxes" auto "${xterm_vt340[@]}"
    xterm_big=(xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -fn 6x13 -geometry 160x50+0+0 -e sh)
    measure "xterm 160x50, half blocks" blocks "${xterm_big[@]}"
    measure "xterm 160x50, sixel boxes" auto "${xterm_big[@]}"
fi
if command -v xterm >/dev/null && command -v tmux >/dev/null; then
    # A server of its own for each run, gone with its client; passthrough on.
    printf 'set -g exit-unattached on\nset -g allow-passthrough on\n' >"$work/tmux.conf"
    in_tmux=(tmux -S "$work/tmux.sock" -f "$work/tmux.conf" new-session sh)
    xterm_big=(xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -fn 6x13 -geometry 160x50+0+0 -e "${in_tmux[@]}")
    measure "tmux in xterm 160x50, half blocks" blocks "${xterm_big[@]}"
    measure "tmux in xterm 160x50, sixel boxes" auto "${xterm_big[@]}"
fi
if command -v mlterm >/dev/null; then
    measure "mlterm 120x42, half blocks" blocks mlterm -O none --geometry 120x42+0+0 -e sh
    measure "mlterm 120x42, sixel frames" auto mlterm -O none --geometry 120x42+0+0 -e sh
fi
if command -v kitty >/dev/null && [ -n "${KITTY_TOO:-}" ]; then
    export LIBGL_ALWAYS_SOFTWARE=1
    measure "kitty, half blocks" blocks kitty -o font_size=10 sh
    measure "kitty, kitty images" auto kitty -o font_size=10 sh
fi
[ -z "$only" ] && python3 "$here/startup_probe.py" "$prog" 7
