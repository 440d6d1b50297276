#!/bin/bash
# The browser page's size, load time and CPU beside the native window's, for one
# or more built page folders (say, before and after a change) in one run.
# Usage: page_figures.sh [-s SECONDS] [-l LOADS] [-r ROUNDS] NATIVE_BUILD_DIR PAGE_DIR...
#   NATIVE_BUILD_DIR: a native build, for its window (under Xvfb) to compare with;
#   PAGE_DIR: an Emscripten build's page folder (build-web/page);
#   ROUNDS: each CPU figure taken this many times, all in turn (default 3).
# Needs chromium, node, Xvfb, xdotool and puppeteer-core (npm ci --prefix tests/web).
set -u
here=$(cd "$(dirname "$0")" && pwd)
opts=()
while getopts "s:l:r:" opt; do
    case $opt in
    s) opts+=(--seconds "$OPTARG") ;;
    l) opts+=(--loads "$OPTARG") ;;
    r) opts+=(--rounds "$OPTARG") ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { sed -n 4,9p "$0"; exit 2; }
native=$(realpath "$1")/src/frontends/facetraglass
shift
[ -x "$native" ] || { echo "missing $native: build first"; exit 1; }
[ -d "$here/../../tests/web/node_modules/puppeteer-core" ] || { echo "needs npm ci --prefix tests/web"; exit 1; }
for tool in chromium node Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "needs $tool"; exit 1; }
done
exec node "$here/page_figures.mjs" "${opts[@]}" --native "$native" "$@"
