#!/bin/bash
# wine-session.sh COMMAND [ARGS...]: runs COMMAND (ctest, say) with a wine session
# for the Windows programs it starts: a private Xvfb display, the wine prefix made
# beforehand, and one wineserver kept up throughout, rather than one started and
# stopped for each of the hundreds of test programs; one session a prefix at a
# time. Ends both afterwards and exits with COMMAND's status; 77 when Xvfb or wine
# is missing.
set -euo pipefail

for tool in Xvfb wine wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (apt-get install \$(cat tools/debian-packages/windows.txt))" >&2
        exit 77
    fi
done
if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/facetraglass/wine}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
mkdir -p -- "$WINEPREFIX"

work=$(mktemp -d "${TMPDIR:-/tmp}/facetraglass-wine.XXXXXX")
xvfb_pid=
server_up=
cleanup() {
    [ -n "$server_up" ] && wineserver -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf -- "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself, so sessions can run side by side.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ "$(wc -l <"$work/display")" -gt 0 ] && break
    sleep 0.05
done
if [ "$(wc -l <"$work/display")" -eq 0 ]; then
    echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 77
fi
DISPLAY=:$(head -1 "$work/display")
export DISPLAY

# One session a prefix at a time: a second one would join the first's wineserver,
# whose desktop is on the first's display, and its windows' checks would look at
# the wrong screen. Another session on this prefix is waited for.
exec 9>"$WINEPREFIX/.facetraglass-session.lock"
if ! flock -n 9; then
    echo "wine-session: waiting for the other session on $WINEPREFIX to end" >&2
    flock 9
fi
if wineserver -p 2>/dev/null; then
    server_up=1
fi
# A new prefix takes a while to make: done here, not in the first test's time.
"$(dirname -- "$0")/wine-run.sh" wineboot -i
status=0
"$@" || status=$?
exit "$status"
