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
exec wine "$@"
