#!/bin/bash
# The runner's every output over the adapters, a key script and the refusal on
# cga, against the SHA-256 sums of what the Linux runner writes: the PNG, the
# dump, the trace, the GIF and the WebP byte for byte, and what it printed (line
# ends aside: a Windows console's are CRLF) and its exit status. The same sums
# check the Linux runner and the Windows one under wine, so that either drifting
# fails here.
#
#   runner_outputs_test.sh SUMS RUNNER...           compare (RUNNER may be "wine x.exe")
#   runner_outputs_test.sh --write SUMS RUNNER...   write SUMS from this runner
set -u
write=0
if [ "${1-}" = --write ]; then
    write=1
    shift
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [--write] SUMS RUNNER..." >&2
    exit 2
fi
sums=$1
[ "${sums#/}" = "$sums" ] && sums=$PWD/$sums
shift
command -v sha256sum >/dev/null || exit 77

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clock=1991-05-17T12:00:00

# name | key script | runner options (the program's arguments after --)
runs=(
    "vga-title||--until 3"
    "vga-9||--until 6 -- 9"
    "ega-9||--adapter ega --until 6 -- 9"
    "ega64-9||--adapter ega64 --until 6 -- 9"
    "keys|2:i 3:x 4:<esc> 5:p 6:p 7:c 8:b 9:t|--adapter ega --until 10"
    "cga||--adapter cga --until 5 -- 9"
)

for entry in "${runs[@]}"; do
    IFS='|' read -r name keys opts <<<"$entry"
    read -r -a opts <<<"$opts"
    [ -n "$keys" ] && opts=(--keys "$keys" "${opts[@]}")
    d=$work/$name
    mkdir -p "$d"
    # Relative names, so that a Windows runner finds them as the Linux one does.
    (cd "$d" && "$@" --clock "$clock" --png shot.png --dump screen.dump --trace trace.txt --gif run.gif \
        --webp run.webp "${opts[@]}" >stdout.raw 2>stderr.raw; echo $? >status.txt)
    tr -d '\r' <"$d/stdout.raw" >"$d/stdout.txt"
    tr -d '\r' <"$d/stderr.raw" >"$d/stderr.txt"
    rm "$d/stdout.raw" "$d/stderr.raw"
done

if [ $write = 1 ]; then
    (cd "$work" && sha256sum */*) >"$sums"
    echo "wrote $(wc -l <"$sums") sums to $sums"
    exit 0
fi
failed=$(cd "$work" && sha256sum --quiet -c "$sums" 2>&1)
if [ -z "$failed" ]; then
    echo "same as the Linux runner: $(wc -l <"$sums") files"
    exit 0
fi
echo "$failed"
# What it printed, where that differs, says most.
for f in $(echo "$failed" | sed -n 's/^\([^ ]*\.txt\): FAILED$/\1/p'); do
    echo "--- $f:"
    head -c 600 "$work/$f"
    echo
done
exit 1
