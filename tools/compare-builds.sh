#!/bin/bash
# Runs the same headless runs through two builds and compares every output byte
# for byte: traces, dumps, PNGs, GIFs, WebPs, what the runner printed and its exit
# status. A change meant to keep behaviour (a move, a rename) must leave them all
# equal.
#
#   bash tools/compare-builds.sh BEFORE_BUILD AFTER_BUILD
set -u
if [ $# -ne 2 ]; then
    echo "usage: $0 BEFORE_BUILD AFTER_BUILD" >&2
    exit 2
fi
runner() { echo "$1/tools/capture/facetraglass-capture"; }
for b in "$1" "$2"; do
    [ -x "$(runner "$b")" ] || { echo "$0: no runner in $b" >&2; exit 2; }
done
set -- "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clock=1991-05-17T12:00:00

# name | runner options (the program's arguments after --)
runs=(
    "vga-title|--until 3"
    "vga-9|--until 20 -- 9"
    "vga-0|--until 20 -- 0"
    "ega-9|--adapter ega --until 20 -- 9"
    "ega64-9|--adapter ega64 --until 20 -- 9"
    "keys|--adapter ega --until 12 --keys 2:i 4:x 5:<esc> 6:p 7:p 8:c 9:b 10:t"
    "break|--until 12 --keys 8:<ctrl+break> -- 5"
    "speed2|--speed 2 --until 15 -- 9"
    "speed05|--speed 0.5 --until 15 -- 3"
    "cga|--adapter cga --until 5 -- 9"
)

status=0
for entry in "${runs[@]}"; do
    name=${entry%%|*}
    read -r -a opts <<<"${entry#*|}"
    for side in before after; do
        b=$1
        [ "$side" = after ] && b=$2
        d=$work/$side/$name
        mkdir -p "$d"
        # A key script is one option value: put it back together.
        args=()
        i=0
        while [ $i -lt ${#opts[@]} ]; do
            if [ "${opts[$i]}" = --keys ]; then
                keys=""
                i=$((i + 1))
                while [ $i -lt ${#opts[@]} ] && [[ ${opts[$i]} != --* ]]; do
                    keys="$keys ${opts[$i]}"
                    i=$((i + 1))
                done
                args+=(--keys "${keys# }")
            else
                args+=("${opts[$i]}")
                i=$((i + 1))
            fi
        done
        (cd "$d" && "$(runner "$b")" --clock "$clock" --png shot.png --dump screen.dump --trace trace.txt \
            --gif run.gif --webp run.webp "${args[@]}" >stdout.txt 2>stderr.txt; echo $? >status.txt)
    done
    if diff -r -q "$work/before/$name" "$work/after/$name" >/dev/null; then
        echo "same      $name ($(ls "$work/after/$name" | wc -l) files)"
    else
        echo "DIFFERENT $name:"
        diff -r -q "$work/before/$name" "$work/after/$name" | sed 's/^/    /'
        status=1
    fi
done
exit $status
