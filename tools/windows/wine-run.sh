#!/bin/sh
# Runs a Windows program under wine, as ctest does with everything the Windows
# build makes. Wine's own chatter stays off unless WINEDEBUG asks for it, and the
# programs get a wine prefix of their own rather than the user's ~/.wine, made on
# first use without the Mono and Gecko installers (nothing here needs .NET or a
# browser engine).
set -eu
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/facetraglass/wine}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
mkdir -p -- "$WINEPREFIX"
# Debian's wine has no preloader to keep free the addresses Windows fixes, so in a
# randomised address space a program now and then fails to start ("failed to map
# the shared user data"; 2 of some 2,900 test programs here). Without the
# randomisation the layout is the same at every start.
if setarch -R true 2>/dev/null; then
    exec setarch -R wine "$@"
fi
exec wine "$@"
