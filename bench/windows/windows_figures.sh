#!/bin/bash
# The Windows build's figures under wine on Xvfb, beside the Linux build's in the
# same run: the window's CPU at speed digit 9 in a 640 x 480 window (wine's
# figure is the program's process and the wineserver together, as both work for
# it), start to the first title frame under a wineserver already up, and the
# sizes of what is shipped: the stripped Facetraglass.scr, the zip and the
# installer, as cpack makes them.
# Usage: windows_figures.sh [-s SECONDS] [-n STARTS] LINUX_BUILD WINDOWS_BUILD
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
[ $# = 2 ] || { echo "usage: $0 [-s SECONDS] [-n STARTS] LINUX_BUILD WINDOWS_BUILD"; exit 2; }
linux=$(realpath "$1")
windows=$(realpath "$2")
here=$(cd -- "$(dirname -- "$0")" && pwd)
run=$here/../../tools/windows/wine-run.sh
# A wine prefix of its own, so that its wineserver serves these programs alone
# and not the tests of another session on the shared one.
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/facetraglass/wine-figures}"
export WINEPREFIX
if [ -z "${FACETRAGLASS_FIGURES_SESSION:-}" ]; then
    FACETRAGLASS_FIGURES_SESSION=1 exec "$here/../../tools/windows/wine-session.sh" "$0" -s "$secs" -n "$starts" \
        "$linux" "$windows"
fi
probe=$linux/bench/window/startup_probe
for f in "$linux/src/frontends/facetraglass" "$probe" "$windows/src/frontends/facetraglass.exe"; do
    [ -x "$f" ] || { echo "missing $f: build first"; exit 1; }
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

window_cpu() {  # PROGRAM...: cores over $secs s of a 640 x 480 window at digit 9, and the wineserver's
    FACETRAGLASS_VIDEO=window "$@" 9 >/dev/null 2>&1 &
    local p=$! w a b sa=0 sb=0
    w=$(xdotool search --sync --onlyvisible --name '^Facetraglass$' | head -1)
    sleep 2
    a=$(ticks $p)
    [ -n "$server" ] && sa=$(ticks "$server")
    sleep "$secs"
    b=$(ticks $p)
    [ -n "$server" ] && sb=$(ticks "$server")
    echo "$(cores $((b - a))) $(cores $((sb - sa)))"
    xdotool key --window "$w" Escape
    wait $p
}
read -r linux_cpu _ <<<"$(window_cpu "$linux/src/frontends/facetraglass")"
read -r wine_cpu wine_server <<<"$(window_cpu "$run" "$windows/src/frontends/facetraglass.exe")"
printf '%-64s %8s\n' "window at digit 9, 640x480, cores (${secs} s)" ""
printf '%-64s %8s\n' "  Linux window" "$linux_cpu"
printf '%-64s %8s\n' "  Windows window under wine, the program" "$wine_cpu"
printf '%-64s %8s\n' "  Windows window under wine, the wineserver" "$wine_server"
printf '%-64s %8s\n' "  ratio, wine (both) to Linux" \
    "$(awk -v a="$wine_cpu" -v s="$wine_server" -v l="$linux_cpu" 'BEGIN{printf "%.2f", (a + s) / l}')"

# Start to the first title frame: the wineserver is up and warm after the runs
# above; the median of $starts starts, each ended at once.
startup() {  # PROGRAM...
    local ms=()
    for _ in $(seq "$starts"); do
        ms+=("$(FACETRAGLASS_VIDEO=window "$probe" Facetraglass "$@")")
    done
    printf '%s\n' "${ms[@]}" | sort -n | awk '{v[NR]=$1} END{print v[int((NR + 1) / 2)]}'
}
printf '%-64s %8s\n' "start to the first title frame, ms (median of $starts)" ""
printf '%-64s %8s\n' "  Linux window" "$(startup "$linux/src/frontends/facetraglass")"
printf '%-64s %8s\n' "  Windows window under a warm wineserver" "$(startup "$run" "$windows/src/frontends/facetraglass.exe")"

(cd "$windows" && cpack -G "ZIP;NSIS" -B "$work/packages") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
x86_64-w64-mingw32-strip -o "$work/Facetraglass.scr" "$windows/tools/saver/Facetraglass.scr"
size() { stat -c %s "$1" | awk '{printf "%.2f", $1 / 1048576}'; }
printf '%-64s %8s\n' "sizes, MB" ""
printf '%-64s %8s\n' "  Facetraglass.scr, stripped" "$(size "$work/Facetraglass.scr")"
printf '%-64s %8s\n' "  facetraglass.exe, stripped" \
    "$(x86_64-w64-mingw32-strip -o "$work/f.exe" "$windows/src/frontends/facetraglass.exe" && size "$work/f.exe")"
printf '%-64s %8s\n' "  the zip" "$(size "$work"/packages/*.zip)"
printf '%-64s %8s\n' "  the installer" "$(size "$work"/packages/*.exe)"
