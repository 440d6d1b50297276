#!/bin/bash
# The browser page in Debian's chromium: builds the page with Emscripten (unless a
# built page folder is given), then runs page_test.mjs under node's test runner.
# Usage: page_test.sh SOURCE_DIR BUILD_DIR PAGE_DIR|"" CAPTURE FACETRAGLASS
# Exit 77 (skipped) where chromium, node, puppeteer-core or emcc is not installed.
set -u
src=$1 build=$2 page=$3
capture=$(realpath "$4") native=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: $*"; exit 77; }

chromium=${FACETRAGLASS_CHROMIUM:-$(command -v chromium || echo /usr/bin/chromium)}
[ -x "$chromium" ] || skip "no chromium (apt-get install chromium, or set FACETRAGLASS_CHROMIUM)"
command -v node >/dev/null || skip "no node (apt-get install nodejs)"
[ -d "$here/node_modules/puppeteer-core" ] || skip "no puppeteer-core (npm ci --prefix $here)"
command -v convert >/dev/null || { echo "FAILED: no ImageMagick convert (apt-get install imagemagick)"; exit 1; }

if [ -z "$page" ]; then
    command -v emcmake >/dev/null || skip "no emcc (apt-get install emscripten)"
    log=$build.log
    if ! { emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release &&
           cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
        cat "$log"
        echo "FAILED: the page did not build"
        exit 1
    fi
    page=$build/page
fi

export FACETRAGLASS_PAGE_DIR=$page FACETRAGLASS_CAPTURE=$capture FACETRAGLASS_NATIVE=$native
export FACETRAGLASS_CHROMIUM=$chromium
exec node --test --test-reporter=spec "$here/page_test.mjs"
