#!/bin/sh
# Regenerates the icon: the headless runner traces the first patterns of a fixed
# run, trace_to_svg.py draws the last one as the scalable icon, and librsvg (as the
# desktops use it) renders the fixed sizes. The results are committed.
# usage: packaging/icons/make_icons.sh [path/to/facetraglass-capture]
# needs: python3, rsvg-convert (apt-get install librsvg2-bin)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
capture=${1:-$here/../../build/tools/capture/facetraglass-capture}
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

"$capture" --clock 1991-05-17T12:00:00 --until 2.5 --trace "$trace" \
    --trace-only line,setcolor,setrgbpalette,cleardevice -- 9 2>/dev/null
python3 "$here/trace_to_svg.py" "$trace" "$here/facetraglass.svg"
for size in 48 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/facetraglass.svg" -o "$here/facetraglass-$size.png"
done
