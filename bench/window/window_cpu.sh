#!/bin/bash
# CPU cost of the window front end under Xvfb on a 3840 x 2160 screen, side by
# side with a bare SDL2 program that refills and presents a 640 x 480 picture 60
# times a second: a 640 x 480 window, desktop fullscreen and an xscreensaver
# window covering the screen; and a bare program that only writes and sends as
# many pixels a frame on a surface as large as the screen.
# Usage: window_cpu.sh [-s SECONDS] [-q] [BUILD_DIR...]
#   Several builds (say, before and after a change) are measured in the same run,
#   one column each; default: build. 10 s a measurement; -q leaves out the GL rows,
#   recording and the start-up times.
# Figures are the whole process's user + system time over wall time, in cores.
set -u
secs=10
quick=0
while getopts "s:q" opt; do
    case $opt in
    s) secs=$OPTARG ;;
    q) quick=1 ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build
builds=()
for b in "$@"; do builds+=("$(realpath "$b")"); done
first=${builds[0]}
bare=$first/bench/window/bare_stream
probe=$first/bench/window/startup_probe
foreign=$first/tests/window/foreign_window
for f in "$bare" "$probe" "$foreign"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $first)"; exit 1; }
done
for b in "${builds[@]}"; do
    [ -x "$b/src/frontends/facetraglass" ] || { echo "missing $b/src/frontends/facetraglass"; exit 1; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 1; }

screen_w=3840
screen_h=2160
work=$(mktemp -d)
cd "$work" || exit 1
# Xvfb picks a free display itself. An X server resets when its last client goes
# and refuses connections meanwhile: between two scenarios every client has gone,
# and the next one's first connection (the foreign window's) would meet that.
Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $xvfb ${wm:+$wm} 2>/dev/null' EXIT
for _ in $(seq 50); do [ "$(wc -l <"$work/display")" -gt 0 ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
measure() {  # PID -> cores used over $secs seconds
    local a b
    a=$(ticks "$1")
    sleep "$secs"
    b=$(ticks "$1")
    awk -v d=$((b - a)) -v hz="$hz" -v s="$secs" 'BEGIN{printf "%.3f", d / hz / s}'
}
row() {  # LABEL VALUE...
    local label=$1
    shift
    printf '%-78s' "$label"
    printf ' %8s' "$@"
    printf '\n'
}
# The figures of one scenario, a column for each build, kept for the ratios below.
declare -A got
scenario() {  # KEY LABEL FUNCTION ARGS...: FUNCTION BUILD ARGS... prints one figure
    local key=$1 label=$2 fn=$3 i v values=()
    shift 3
    for i in "${!builds[@]}"; do
        v=$("$fn" "${builds[$i]}" "$@")
        got[$key,$i]=$v
        values+=("$v")
    done
    row "$label" "${values[@]}"
}

names=()
for b in "${builds[@]}"; do names+=("$(basename "$(dirname "$b")")/$(basename "$b")"); done
echo "CPU, cores (Xvfb ${screen_w}x${screen_h}, ${secs} s each)"
row "" "${names[@]}"
for accel in default 0; do
    for path in renderer surface; do
        [ $quick = 1 ] && [ $accel = default ] && continue
        if [ $accel = default ]; then env_args=(); else env_args=(SDL_FRAMEBUFFER_ACCELERATION=0); fi
        env "${env_args[@]}" "$bare" $path $((secs + 2)) 2>/dev/null &
        p=$!
        sleep 1
        v=$(measure $p)
        [ $path = surface ] && [ $accel = 0 ] && got[bare]=$v
        row "bare SDL2, 640x480 at 60 Hz, $path, SDL_FRAMEBUFFER_ACCELERATION=$accel" "$v"
        wait $p
    done
done
# The display path's own floor at 4K: as many pixels written and sent a frame as
# the running picture changes there (about 200,000), with nothing scaled.
SDL_FRAMEBUFFER_ACCELERATION=0 "$bare" blocks $((secs + 2)) 2>/dev/null &
p=$!
sleep 1
got[blocks]=$(measure $p)
row "bare SDL2, ${screen_w}x${screen_h} surface, 100 blocks of 64x32 sent a frame at 60 Hz" "${got[blocks]}"
wait $p

own_window() {  # BUILD ENV...: starts the program in its own 640 x 480 window; sets p, w
    local build=$1
    shift
    env "$@" FACETRAGLASS_VIDEO=window "$build/src/frontends/facetraglass" 9 >/dev/null 2>&1 &
    p=$!
    w=$(xdotool search --sync --onlyvisible --name '^Facetraglass$' | head -1)
    xdotool windowsize "$w" 640 480
    for _ in $(seq 50); do
        xwininfo -id "$w" | grep -q "Width: 640" && break
        sleep 0.1
    done
}
stop_window() {  # any help window closed by a key, then Esc
    xdotool key --window "$w" x
    sleep 0.2
    xdotool key --window "$w" Escape
    wait $p
}
# The state STATE (running, paused, help) of a 640 x 480 window.
window_state() {  # BUILD STATE ENV...
    local build=$1 state=$2
    shift 2
    own_window "$build" "$@"
    sleep 1
    case $state in
    paused) xdotool key --window "$w" p; sleep 0.5 ;;
    help) xdotool key --window "$w" i; sleep 0.5 ;;
    esac
    measure $p
    [ "$state" = paused ] && xdotool key --window "$w" p  # paused, only P and B act
    stop_window
}
for state in running paused help; do
    scenario "$state" "facetraglass, 640x480 window, $state" window_state "$state"
done
if [ $quick = 0 ]; then
    scenario gl "facetraglass, 640x480 window, running (window surface on GL)" window_state running \
        SDL_FRAMEBUFFER_ACCELERATION=1
    # The GPU path forced onto Xvfb's software rasteriser: what auto avoids there.
    scenario gpu "facetraglass, 640x480 window, running (GPU path on software GL)" window_state running \
        FACETRAGLASS_PRESENT=gpu
fi

# Recording (Shift+PrintScreen): the window's own thread, which also runs the
# program, against the whole process with the recorder's threads.
thread_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
measure_both() {  # PID -> "main thread cores / process cores" over $secs seconds
    local a b ta tb
    a=$(ticks "$1"); ta=$(thread_ticks "$1")
    sleep "$secs"
    b=$(ticks "$1"); tb=$(thread_ticks "$1")
    awk -v d=$((b - a)) -v t=$((tb - ta)) -v hz="$hz" -v s="$secs" \
        'BEGIN{printf "%.3f/%.3f", t / hz / s, d / hz / s}'
}
recording() {  # BUILD STAGE: before (not recording) or while recording
    own_window "$1" FACETRAGLASS_SHOTS=$work
    sleep 1
    [ "$2" = while ] && { xdotool key --window "$w" shift+Print; sleep 0.5; }
    measure_both $p
    stop_window
}
if [ $quick = 0 ]; then
    scenario rec0 "facetraglass, 640x480 window, running, main thread/process" recording before
    scenario rec1 "facetraglass, 640x480 window, running while recording, main thread/process" recording while
fi

title() {  # BUILD
    FACETRAGLASS_VIDEO=window "$1/src/frontends/facetraglass" >/dev/null 2>&1 &
    local p=$!
    xdotool search --sync --onlyvisible --name '^Facetraglass$' >/dev/null
    sleep 0.5
    measure $p
    kill $p
    wait $p 2>/dev/null
}
scenario title "facetraglass, title screen (default window)" title

# An xscreensaver window: someone else's window covering the screen, adopted.
saver() {  # BUILD
    "$foreign" $screen_w $screen_h >"$work/foreign.txt" &
    local fp=$! id p
    # Its id line may be half written: wait for the newline.
    for _ in $(seq 50); do [ "$(wc -l <"$work/foreign.txt")" -gt 0 ] && break; sleep 0.1; done
    id=$(head -1 "$work/foreign.txt")
    if [ -z "$id" ]; then
        echo "no window"
        kill $fp 2>/dev/null
        wait $fp 2>/dev/null
        return
    fi
    XSCREENSAVER_WINDOW=$id "$1/src/frontends/facetraglass" 9 >/dev/null 2>&1 &
    p=$!
    sleep 1.5
    local v
    v=$(measure $p)
    # A program that could not adopt the window has gone: no figure for that.
    if kill -0 $p 2>/dev/null; then echo "$v"; else echo "exited"; fi
    kill $p 2>/dev/null
    wait $p 2>/dev/null
    kill $fp
    wait $fp 2>/dev/null
    : >"$work/foreign.txt"
}
scenario saver "facetraglass, xscreensaver window ${screen_w}x${screen_h}, running" saver

# Desktop fullscreen is the window manager's to carry out: bare Xvfb ignores it.
fullscreen() {  # BUILD
    env FACETRAGLASS_FULLSCREEN=1 FACETRAGLASS_VIDEO=window "$1/src/frontends/facetraglass" 9 >/dev/null 2>&1 &
    p=$!
    w=$(xdotool search --sync --onlyvisible --name '^Facetraglass$' | head -1)
    for _ in $(seq 50); do
        xwininfo -id "$w" | grep -q "Width: $screen_w" && break
        sleep 0.1
    done
    sleep 1
    xwininfo -id "$w" | grep -q "Width: $screen_w" || { echo "not fullscreen"; stop_window; return; }
    measure $p
    stop_window
}
if command -v openbox >/dev/null; then
    XDG_CONFIG_HOME=$work openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    scenario fullscreen "facetraglass, fullscreen ${screen_w}x${screen_h}, running" fullscreen
    kill $wm
    wait $wm 2>/dev/null
    wm=
else
    echo "(no fullscreen row: it needs a window manager, apt-get install openbox)"
fi

echo
echo "Goals: ${screen_w}x${screen_h} at most 1.5 x the 640x480 window and 0.03 core; the 640x480 window"
echo "at most the bare SDL2 program on the window surface (${got[bare]}); the display path alone at"
echo "${screen_w}x${screen_h}, with nothing scaled, costs ${got[blocks]}"
ratio() {  # KEY
    local i values=()
    for i in "${!builds[@]}"; do
        values+=("$(awk -v a="${got[$1,$i]:-0}" -v b="${got[running,$i]}" \
            'BEGIN{ if (b > 0) printf "%.2f", a / b; else print "-" }')")
    done
    row "$2" "${values[@]}"
}
ratio saver "xscreensaver window over the 640x480 window"
[ -n "${got[fullscreen,0]:-}" ] && ratio fullscreen "fullscreen over the 640x480 window"

if [ $quick = 0 ]; then
    echo
    for b in "${builds[@]}"; do
        for present in auto gpu; do
            echo "Start-up of $b, FACETRAGLASS_PRESENT=$present: launch to the first title frame, ms (5 runs)"
            for _ in 1 2 3 4 5; do
                FACETRAGLASS_PRESENT=$present FACETRAGLASS_VIDEO=window \
                    "$probe" Facetraglass "$b/src/frontends/facetraglass"
            done | tr '\n' ' '
            echo
        done
    done
fi
rm -rf "$work"
