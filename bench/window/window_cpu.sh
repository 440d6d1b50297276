#!/bin/bash
# CPU cost of the window front end under Xvfb, side by side with a bare SDL2
# program that refills and presents a 640 x 480 picture 60 times a second.
# Usage: window_cpu.sh [BUILD_DIR] [SECONDS]   (default build, 10 s a measurement)
# Figures are the whole process's user + system time over wall time, in cores.
set -u
build=$(realpath "${1:-build}")
secs=${2:-10}
prog=$build/src/frontends/facetraglass
bare=$build/bench/window/bare_stream
probe=$build/bench/window/startup_probe
for f in "$prog" "$bare" "$probe"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)"; exit 1; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 1; }

export DISPLAY=:$((100 + RANDOM % 800))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
work=$(mktemp -d)
cd "$work" || exit 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
measure() {  # PID -> cores used over $secs seconds
    local a b
    a=$(ticks "$1")
    sleep "$secs"
    b=$(ticks "$1")
    awk -v d=$((b - a)) -v hz="$hz" -v s="$secs" 'BEGIN{printf "%.3f", d / hz / s}'
}
row() { printf '%-88s %s\n' "$1" "$2"; }

echo "CPU, cores (Xvfb 1280x1024, ${secs} s each)"
for accel in default 0; do
    for path in renderer surface; do
        if [ $accel = default ]; then env_args=(); else env_args=(SDL_FRAMEBUFFER_ACCELERATION=0); fi
        env "${env_args[@]}" "$bare" $path $((secs + 2)) 2>/dev/null &
        p=$!
        sleep 1
        row "bare SDL2, 640x480 at 60 Hz, $path, SDL_FRAMEBUFFER_ACCELERATION=$accel" "$(measure $p)"
        wait $p
    done
done

run_facetraglass() {  # LABEL ENV... : picture, pause and help window of one run
    local label=$1
    shift
    env "$@" FACETRAGLASS_VIDEO=window "$prog" 9 >/dev/null 2>&1 &
    local p=$!
    local w
    w=$(xdotool search --sync --onlyvisible --name '^Facetraglass$' | head -1)
    sleep 1
    row "facetraglass, running picture$label" "$(measure $p)"
    xdotool key --window "$w" p
    sleep 0.5
    row "facetraglass, paused$label" "$(measure $p)"
    xdotool key --window "$w" p
    sleep 0.3
    xdotool key --window "$w" i
    sleep 0.5
    row "facetraglass, help window$label" "$(measure $p)"
    xdotool key --window "$w" x
    sleep 0.2
    xdotool key --window "$w" Escape
    wait $p
}
run_facetraglass "" 
run_facetraglass " (window surface on GL: SDL_FRAMEBUFFER_ACCELERATION=1)" SDL_FRAMEBUFFER_ACCELERATION=1
# The GPU path forced onto Xvfb's software rasteriser: what auto avoids there.
run_facetraglass " (GPU path on software GL: FACETRAGLASS_PRESENT=gpu)" FACETRAGLASS_PRESENT=gpu

# Recording (Shift+PrintScreen): the window's own thread, which also runs the
# program, against the whole process with the recorder's threads.
thread_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
measure_both() {  # PID -> "main thread cores / process cores" over $secs seconds
    local a b ta tb
    a=$(ticks "$1"); ta=$(thread_ticks "$1")
    sleep "$secs"
    b=$(ticks "$1"); tb=$(thread_ticks "$1")
    awk -v d=$((b - a)) -v t=$((tb - ta)) -v hz="$hz" -v s="$secs" \
        'BEGIN{printf "%.3f / %.3f", t / hz / s, d / hz / s}'
}
FACETRAGLASS_SHOTS=$work FACETRAGLASS_VIDEO=window "$prog" 9 >/dev/null 2>&1 &
p=$!
w=$(xdotool search --sync --onlyvisible --name '^Facetraglass$' | head -1)
sleep 1
row "facetraglass, running picture, main thread / process" "$(measure_both $p)"
xdotool key --window "$w" shift+Print
sleep 0.5
row "facetraglass, running picture while recording, main thread / process" "$(measure_both $p)"
xdotool key --window "$w" Escape
wait $p

FACETRAGLASS_VIDEO=window "$prog" >/dev/null 2>&1 &
p=$!
xdotool search --sync --onlyvisible --name '^Facetraglass$' >/dev/null
sleep 0.5
row "facetraglass, title screen" "$(measure $p)"
kill $p
wait $p 2>/dev/null

echo
for present in auto gpu; do
    echo "Start-up, FACETRAGLASS_PRESENT=$present: launch to the first title frame on the screen, ms (5 runs)"
    for _ in 1 2 3 4 5; do
        FACETRAGLASS_PRESENT=$present FACETRAGLASS_VIDEO=window "$probe" Facetraglass "$prog"
    done | tr '\n' ' '
    echo
done
rm -rf "$work"
