#!/bin/sh
# Installs what building needs on Debian 12, with --tests what the whole test
# suite needs too, and with --windows what the Windows cross-build needs
# (docs/windows.md). Uses sudo unless run as root, so root needs no sudo.
set -eu
cd "$(dirname "$0")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

lists=tools/debian-packages/build.txt
[ "${1:-}" = --tests ] && lists="$lists tools/debian-packages/test.txt"
[ "${1:-}" = --windows ] && lists="$lists tools/debian-packages/windows.txt"

as_root apt-get update
# shellcheck disable=SC2046 # one package a word
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $(cat $lists)
# Fonts set up after fontconfig leave its caches stale, and whoever starts first
# (a window manager, say) would rebuild them then.
if command -v fc-cache >/dev/null; then as_root fc-cache; fi

if [ "${1:-}" = --tests ]; then
    # Debian's npm, unless the installed Node.js brings its own (NodeSource's does,
    # and conflicts with Debian's).
    command -v npm >/dev/null || as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y npm
    # The browser tests drive chromium with puppeteer-core, at the locked version.
    npm ci --prefix tests/web --no-audit --no-fund
fi
