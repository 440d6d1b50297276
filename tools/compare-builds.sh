#!/bin/bash
# Runs the same headless runs through two builds and compares every output byte
# for byte: traces, dumps, PNGs, GIFs, WebPs, what the runner printed and its exit
# status. A change meant to keep behaviour (a move, a rename) must leave them all
# equal. The runs are those tests/capture/runner_runs.txt marks "compare".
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
# shellcheck source=tests/capture/runner_runs.sh
. "$(dirname -- "$0")/../tests/capture/runner_runs.sh"
listed=$(runner_runs "$runner_runs_list" compare) || exit 2
mapfile -t runs <<<"$listed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for entry in "${runs[@]}"; do
    [ -n "$entry" ] || continue
    IFS='|' read -r name keys opts <<<"$entry"
    run_into "$work/before/$name" "$keys" "$opts" "$(runner "$1")"
    run_into "$work/after/$name" "$keys" "$opts" "$(runner "$2")"
    if diff -r -q "$work/before/$name" "$work/after/$name" >/dev/null; then
        echo "same      $name ($(ls "$work/after/$name" | wc -l) files)"
    else
        echo "DIFFERENT $name:"
        diff -r -q "$work/before/$name" "$work/after/$name" | sed 's/^/    /'
        status=1
    fi
done
exit $status
