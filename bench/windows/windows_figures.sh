#!/bin/bash
# The Windows build's figures under wine on Xvfb, beside the Linux build's in the
# same run: the window's CPU at speed digit 9 in a 640 x 480 window (wine's
# figure is the program's process and the wineserver together, as both work for
# it), start to the first title frame under a wineserver already up, and the
# sizes of what is shipped: the stripped Facetraglass.scr, the zip and the
# installer, as cpack makes them. Then the floors: programs that do only the
# display's part of the window's work at digit 9 (bare_sdl_blits,
# bare_win32_blits: as many rectangles written and sent a frame, 60 frames a
# second, a wait between), through SDL on Linux and, under wine, through SDL in
# a window it made or adopted and through Win32 alone: what wine itself costs for
# the window's part, and which host is the lighter.
# Several Windows builds (before and after a change) are measured in the same
# run, a column each; the floors and sizes are the last one's.
# Usage: windows_figures.sh [-s SECONDS] [-n STARTS] LINUX_BUILD WINDOWS_BUILD...
set -u
secs=10
starts=5
while getopts "s:n:" opt; do
    case $opt in
    s) secs=$OPTARG ;;
    n) starts=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: $0 [-s SECONDS] [-n STARTS] LINUX_BUILD WINDOWS_BUILD..."; exit 2; }
linux=$(realpath "$1")
shift
builds=()
for b in "$@"; do builds+=("$(realpath "$b")"); done
windows=${builds[-1]}
here=$(cd -- "$(dirname -- "$0")" && pwd)
run=$here/../../tools/windows/wine-run.sh
# A wine prefix of its own, so that its wineserver serves these programs alone
# and not the tests of another session on the shared one.
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/facetraglass/wine-figures}"
export WINEPREFIX
if [ -z "${FACETRAGLASS_FIGURES_SESSION:-}" ]; then
    FACETRAGLASS_FIGURES_SESSION=1 exec "$here/../../tools/windows/wine-session.sh" "$0" -s "$secs" -n "$starts" \
        "$linux" "${builds[@]}"
fi
probe=$linux/bench/window/startup_probe
for f in "$linux/src/frontends/facetraglass" "$probe" "$linux/bench/windows/bare_sdl_blits" \
    "$windows/bench/windows/bare_sdl_blits.exe" "$windows/bench/windows/bare_win32_blits.exe"; do
    [ -x "$f" ] || { echo "missing $f: build first"; exit 1; }
done
for b in "${builds[@]}"; do
    [ -x "$b/src/frontends/facetraglass.exe" ] || { echo "missing $b/src/frontends/facetraglass.exe: build first"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
# The session's wineserver: the one whose folder is this prefix's (server-DEV-INODE,
# in hex), as other sessions may have theirs.
server_dir=$(stat -c %d-%i "$WINEPREFIX" | awk -F- '{printf "server-%x-%x", $1, $2}')
server=
for p in $(pgrep -u "$(id -u)" wineserver); do
    case $(readlink "/proc/$p/cwd" 2>/dev/null) in */"$server_dir") server=$p ;; esac
done
[ -n "$server" ] || echo "(no wineserver of $WINEPREFIX found: its CPU counts as 0)"
cores() { awk -v d="$1" -v hz="$hz" -v s="$secs" 'BEGIN{printf "%.3f", d / hz / s}'; }

measured() {  # PID: cores of PID over $secs s after 2 s to start, and the wineserver's
    local p=$1 a b sa=0 sb=0
    sleep 2
    a=$(ticks "$p")
    [ -n "$server" ] && sa=$(ticks "$server")
    sleep "$secs"
    b=$(ticks "$p")
    [ -n "$server" ] && sb=$(ticks "$server")
    echo "$(cores $((b - a))) $(cores $((sb - sa)))"
}
window_cpu() {  # PROGRAM...: cores over $secs s of a 640 x 480 window at digit 9, and the wineserver's
    FACETRAGLASS_VIDEO=window "$@" 9 >/dev/null 2>&1 &
    local p=$! w
    w=$(xdotool search --sync --onlyvisible --name '^Facetraglass$' | head -1)
    measured "$p"
    xdotool key --window "$w" Escape
    wait "$p"
}
row() {  # LABEL VALUE...
    local label=$1
    shift
    printf '%-64s' "$label"
    printf ' %8s' "$@"
    printf '\n'
}
ratio() { awk -v a="$1" -v s="$2" -v l="$3" 'BEGIN{printf "%.2f", (a + s) / l}'; }

# What the wineserver does with no program of ours (the session's desktop
# process), as it counts in every wine figure below.
idle_server=0
if [ -n "$server" ]; then
    sa=$(ticks "$server")
    sleep "$secs"
    idle_server=$(cores $(($(ticks "$server") - sa)))
fi
read -r linux_cpu _ <<<"$(window_cpu "$linux/src/frontends/facetraglass")"
wine_cpu=() wine_server=() wine_ratio=()
for b in "${builds[@]}"; do
    read -r c s <<<"$(window_cpu "$run" "$b/src/frontends/facetraglass.exe")"
    wine_cpu+=("$c") wine_server+=("$s") wine_ratio+=("$(ratio "$c" "$s" "$linux_cpu")")
done
row "window at digit 9, 640x480, cores (${secs} s)"
row "  Linux window" "$linux_cpu"
row "  Windows window under wine, the program" "${wine_cpu[@]}"
row "  Windows window under wine, the wineserver" "${wine_server[@]}"
row "  ratio, wine (both) to Linux" "${wine_ratio[@]}"
row "  the wineserver alone, no program running" "$idle_server"

# The floors: each runs $secs s after 2 s to start, and ends by itself.
floor_cpu() {  # PROGRAM...: cores over $secs s, and the wineserver's
    "$@" >/dev/null 2>&1 &
    local p=$!
    measured "$p"
    wait "$p"
}
long=$((secs + 3))
read -r linux_floor _ <<<"$(floor_cpu "$linux/bench/windows/bare_sdl_blits" created sdl "$long")"
row "floors: only the display's part, 640x480, cores (${secs} s)" "program" "server" "to Linux"
row "  Linux, SDL window, SDL's wait" "$linux_floor" "" "1.00"
floor="$windows/bench/windows"
floor_row() {  # LABEL PROGRAM...: the program, the wineserver, both to Linux's floor
    local label=$1 c s
    shift
    read -r c s <<<"$(floor_cpu "$@")"
    row "$label" "$c" "$s" "$(ratio "$c" "$s" "$linux_floor")"
}
floor_row "  wine, bare Win32 window (BitBlt, MsgWaitForMultipleObjects)" "$run" "$floor/bare_win32_blits.exe" "$long"
floor_row "  wine, SDL window it made, SDL's wait" "$run" "$floor/bare_sdl_blits.exe" created sdl "$long"
floor_row "  wine, SDL window it made, the window's wait" "$run" "$floor/bare_sdl_blits.exe" created queue "$long"
floor_row "  wine, SDL adopting a Win32 window, the window's wait" "$run" "$floor/bare_sdl_blits.exe" adopted queue "$long"

# Start to the first title frame: the wineserver is up and warm after the runs
# above; the median of $starts starts, each ended at once.
startup() {  # PROGRAM...
    local ms=()
    for _ in $(seq "$starts"); do
        ms+=("$(FACETRAGLASS_VIDEO=window "$probe" Facetraglass "$@")")
    done
    printf '%s\n' "${ms[@]}" | sort -n | awk '{v[NR]=$1} END{print v[int((NR + 1) / 2)]}'
}
row "start to the first title frame, ms (median of $starts)"
row "  Linux window" "$(startup "$linux/src/frontends/facetraglass")"
warm=()
for b in "${builds[@]}"; do warm+=("$(startup "$run" "$b/src/frontends/facetraglass.exe")"); done
row "  Windows window under a warm wineserver" "${warm[@]}"

(cd "$windows" && cpack -G "ZIP;NSIS" -B "$work/packages") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
x86_64-w64-mingw32-strip -o "$work/Facetraglass.scr" "$windows/tools/saver/Facetraglass.scr"
size() { stat -c %s "$1" | awk '{printf "%.2f", $1 / 1048576}'; }
row "sizes, MB"
row "  Facetraglass.scr, stripped" "$(size "$work/Facetraglass.scr")"
row "  facetraglass.exe, stripped" \
    "$(x86_64-w64-mingw32-strip -o "$work/f.exe" "$windows/src/frontends/facetraglass.exe" && size "$work/f.exe")"
row "  the zip" "$(size "$work"/packages/*.zip)"
row "  the installer" "$(size "$work"/packages/*.exe)"
