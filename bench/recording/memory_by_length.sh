#!/bin/bash
# The runner's largest memory use against the length of a recording: GIF and WebP,
# digit 9 at 25 frames a second, each length run once a build, the builds one after
# another at each length. Prints the peak (GNU time's %M), the file's size and the
# peak over that of the shortest length.
# Usage: memory_by_length.sh [-l "60 600 3600"] [BUILD_DIR...]
#   Several builds (say, before and after a change) are measured in the same run;
#   default: build.
# Goal: a one-hour recording peaks at most at 1.5 times the peak of a minute's.
set -u
lengths="60 3600"
while getopts "l:" opt; do
    case $opt in
    l) lengths=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build
[ -x /usr/bin/time ] || { echo "needs GNU time (apt-get install time)"; exit 1; }
builds=()
for b in "$@"; do
    b=$(realpath "$b")
    [ -x "$b/tools/capture/facetraglass-capture" ] || { echo "missing $b/tools/capture/facetraglass-capture"; exit 1; }
    builds+=("$b")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A first_peak
printf '%-6s %9s  %10s %10s %6s  %s\n' format seconds "peak MB" "file MB" "x first" build
for format in gif webp; do
    for seconds in $lengths; do
        for b in "${builds[@]}"; do
            file=$work/run.$format
            /usr/bin/time -f %M -o "$work/peak" "$b/tools/capture/facetraglass-capture" --clock 1991-05-17T12:00:00 \
                --until "$seconds" --"$format" "$file" -- 9 2>/dev/null || { echo "the runner failed in $b"; exit 1; }
            peak_kb=$(tail -n 1 "$work/peak")
            key=$format$b
            [ -n "${first_peak[$key]:-}" ] || first_peak[$key]=$peak_kb
            awk -v f="$format" -v s="$seconds" -v p="$peak_kb" -v n="$(stat -c %s "$file")" -v p0="${first_peak[$key]}" \
                -v b="$b" 'BEGIN { printf "%-6s %9s  %10.1f %10.2f %6.2f  %s\n", f, s, p / 1024, n / 1e6, p / p0, b }'
            rm -f "$file"
        done
    done
done
