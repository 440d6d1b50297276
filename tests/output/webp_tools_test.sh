#!/usr/bin/env bash
# The runner's WebP recordings read by libwebp's own tools, as a user checks one:
# webpinfo finds no error in the container and webpmux lists every frame, the last
# with time of its own. Exits 77
# (skipped) when the tools are missing.
#   webp_tools_test.sh CAPTURE
set -uo pipefail

capture=$1
for tool in webpinfo webpmux; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (apt-get install webp)"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

run() {  # run FILE OPTIONS...: the runner at a fixed clock
    local file=$1
    shift
    "$capture" --clock 1991-05-17T12:00:00 "$@" 2>"$work/stderr" || fail "the runner failed: $(cat "$work/stderr")"
}

# The file is whole and every frame lasts: webpinfo's verdict, webpmux's frames.
check() {  # check WHAT FILE FRAMES_AT_LEAST
    local what=$1 file=$2 least=$3
    webpinfo "$file" >"$work/info" 2>&1
    grep -qx "No error detected." "$work/info" || fail "$what: webpinfo: $(tail -n 3 "$work/info")"
    webpmux -info "$file" >"$work/frames" 2>&1
    local count last
    count=$(sed -n 's/^Number of frames: //p' "$work/frames")
    [ "${count:-0}" -ge "$least" ] || fail "$what: webpmux lists ${count:-no} frames, not $least or more"
    # No., width, height, alpha, x, y, duration: a last frame of no time is passed over.
    last=$(tail -n 1 "$work/frames" | awk '{ print $7 }')
    [ "${last:-0}" -gt 0 ] || fail "$what: the last frame lasts ${last:-no} ms"
}

run "$work/pattern.webp" --until 5 --webp "$work/pattern.webp" -- 9
check "five seconds of the pattern" "$work/pattern.webp" 100

run "$work/help.webp" --until 4.5 --keys "2:x 2.6:b 3.2:i 3.8:y" --webp "$work/help.webp"
check "the title, the pattern and its help window" "$work/help.webp" 50

# A pipe cannot be written over: the frames wait for the header.
"$capture" --clock 1991-05-17T12:00:00 --until 3 --webp /dev/stdout -- 9 2>/dev/null | cat >"$work/piped.webp"
check "written to a pipe" "$work/piped.webp" 60
run "$work/file.webp" --until 3 --webp "$work/file.webp" -- 9
cmp -s "$work/piped.webp" "$work/file.webp" || fail "the piped file differs from the one written in place"

# Standard output on a file, after other bytes: the header is written over where
# the recording began.
{
    printf 'before\n'
    "$capture" --clock 1991-05-17T12:00:00 --until 3 --webp /dev/stdout -- 9 2>/dev/null
} >"$work/after.out"
tail -c +8 "$work/after.out" >"$work/after.webp"
cmp -s "$work/after.webp" "$work/file.webp" || fail "written after other bytes, the recording differs"

echo "$failures failed"
[ "$failures" -eq 0 ]
