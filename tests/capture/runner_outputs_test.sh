#!/bin/bash
# The runner's every output over the adapters, a key script and the refusal on
# cga, against the SHA-256 sums of what the Linux runner writes: the PNG, the
# dump, the trace, the GIF and the WebP byte for byte, and what it printed (line
# ends aside: a Windows console's are CRLF) and its exit status. The same sums
# check the Linux runner and the Windows one under wine, so that either drifting
# fails here. The runs are those runner_runs.txt marks "sums".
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

# shellcheck source=tests/capture/runner_runs.sh
. "$(dirname -- "$0")/runner_runs.sh"
listed=$(runner_runs "$runner_runs_list" sums) || exit 2
mapfile -t runs <<<"$listed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for entry in "${runs[@]}"; do
    [ -n "$entry" ] || continue
    IFS='|' read -r name keys opts <<<"$entry"
    d=$work/$name
    run_into "$d" "$keys" "$opts" "$@"
    for f in stdout stderr; do
        tr -d '\r' <"$d/$f.txt" >"$d/$f.lf" && mv "$d/$f.lf" "$d/$f.txt"
    done
done

if [ $write = 1 ]; then
    (cd "$work" && sha256sum */*) >"$sums"
    echo "wrote $(wc -l <"$sums") sums to $sums"
    exit 0
fi
failed=$(cd "$work" && sha256sum --quiet -c "$sums" 2>&1)
# An output the sums do not hold would go unchecked: a run new to the sums.
unsummed=$(LC_ALL=C comm -23 <(cd "$work" && printf '%s\n' */* | LC_ALL=C sort) \
    <(sed 's/^[0-9a-f]*  //' "$sums" | LC_ALL=C sort))
if [ -z "$failed$unsummed" ]; then
    echo "same as the Linux runner: $(wc -l <"$sums") files"
    exit 0
fi
[ -n "$failed" ] && echo "$failed"
[ -n "$unsummed" ] && while read -r f; do
    echo "$f: not in the sums (write them again with --write from a Linux build)"
done <<<"$unsummed"
# What it printed, where that differs, says most.
for f in $(echo "$failed" | sed -n 's/^\([^ ]*\.txt\): FAILED$/\1/p'); do
    echo "--- $f:"
    head -c 600 "$work/$f"
    echo
done
exit 1
