#!/bin/bash
# facetraglass in xterm as a VT340 under Xvfb: the graphics picture in sixel, its
# changes in transparent boxes. The picture at its place is the runner's PNG of the
# same paused moment (within 2 levels a channel: sixel's colours are percentages);
# a full redraw equals what the boxes built; the terminal comes back without an
# image however the program ends. Usage: xterm_sixel_test.sh FACETRAGLASS CAPTURE
set -u
prog=$(realpath "$1")
capture=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
. "$here/../window/xvfb_display.sh"
need_tools xterm xdotool convert compare import python3
cd "$work"

clock=1991-05-04T10:00:00
cols=120
rows=42
# xterm's 6 x 13 font and 2-pixel border: 720 x 546 pixels of cells. The picture,
# 640 x 480, starts at the cell centring it above the last row.
cell_w=6
cell_h=13
border=2
x0=$((border + (cols * cell_w - 640) / 2 / cell_w * cell_w))
y0=$((border + ((rows - 1) * cell_h - 480) / 2 / cell_h * cell_h))
picture="640x480+$x0+$y0"

start_display 1280x1024

run_in_xterm() {  # run_in_xterm NAME [ENV...]: facetraglass 9 in a fresh xterm; sets xterm_pid, win
    local name=$1
    shift
    cat >"$name.sh" <<SCRIPT
stty -g > $name.stty0
date +%s.%N > $name.start
sh -c 'echo \$\$ > $name.pid; exec env FACETRAGLASS_VIDEO=terminal FACETRAGLASS_CLOCK=$clock LANG=C.UTF-8 $* "$prog" 9' 2> $name.err
echo \$? > $name.status
stty -g > $name.stty1
exec sleep 600
SCRIPT
    xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -fn 6x13 -b $border -geometry ${cols}x${rows}+0+0 \
        -e sh "$work/$name.sh" &
    xterm_pid=$!
    pids+=("$xterm_pid")
    win=$(timeout 5 xdotool search --sync --onlyvisible --pid "$xterm_pid" | head -1)
    if [ -z "$win" ]; then
        echo "SKIP: xterm did not open (its font 6x13 needs xfonts-base)"
        exit 77
    fi
    xdotool windowfocus --sync "$win"
    poll 5 has_line "$name.pid"
    pid=$(cat "$name.pid")
}
key() { xdotool windowfocus --sync "$win" key "$@"; }
picture_drawn() { [ "$(region_colours "$1" "$picture")" -ge 4 ]; }
no_image() { [ "$(region_colours "$1" "$picture")" -le 2 ]; }
now() { date +%s.%N; }

run_in_xterm main
check "the picture draws" shot_until 10 "$win" drawn.png picture_drawn drawn.png
check "black to the left of it" [ "$(region_max drawn.png "$((x0 - border))x480+$border+$y0")" = 0 ]
check "black to the right of it" [ "$(region_max drawn.png "$((cols * cell_w - 640 - x0 + border))x480+$((x0 + 640))+$y0")" = 0 ]
check "black above it" [ "$(region_max drawn.png "640x$((y0 - border))+$x0+$border")" = 0 ]

sleep 1
paused_at=$(now)
key p
started=$(cat main.start)
sleep 0.5
shot "$win" paused.png
sleep 0.5
shot "$win" paused2.png
check "nothing moves once paused" same_image paused.png paused2.png
convert paused.png -crop "$picture" +repage live.png
estimate=$(python3 -c "print($paused_at - $started)")
read -r moment score worst < <(python3 "$here/runner_moment.py" live.png "$capture" "$clock" "$estimate" runner.png -- 9)
echo "paused at about ${estimate} s: the runner's moment ${moment} s, $score pixels apart, channels at most $worst apart"
check "the picture is the runner's PNG of that moment, within 2 levels a channel" [ "$worst" -le 2 ]

# A new size (the same one) redraws the whole picture in one image: just what the boxes built.
kill -WINCH "$pid"
sleep 0.5
shot "$win" redrawn.png
check "a full redraw shows just what the changed boxes built" same_image paused.png redrawn.png

key p
key i
help_framed() { [ "$(pixel "$1" $((x0 + 470)) $((y0 + 58)))" != "$(pixel paused.png $((x0 + 470)) $((y0 + 58)))" ]; }
shot_until 5 "$win" help.png help_framed help.png
help_yellow() {  # the frame in colour 14, bright yellow, FFFF55 within 2 levels
    local p
    p=$(pixel "$1" "$2" "$3")
    python3 -c "import sys; a=bytes.fromhex('$p'); sys.exit(0 if max(abs(x-y) for x,y in zip(a, bytes.fromhex('FFFF55')))<=2 else 1)"
}
check "the help window's frame at its place" help_yellow help.png $((x0 + 470)) $((y0 + 58))
check "its left edge" help_yellow help.png $((x0 + 329)) $((y0 + 200))
key space

key Escape
check "Esc ends the program" poll 5 has_line main.status
check "with status 0" [ "$(cat main.status 2>/dev/null)" = 0 ]
check "the terminal's settings come back" cmp -s main.stty0 main.stty1
check "no image is left behind" shot_until 5 "$win" after.png no_image after.png
check "nothing on standard error" [ ! -s main.err ]
kill "$xterm_pid"

for sig in TERM INT HUP; do
    run_in_xterm "sig$sig"
    shot_until 10 "$win" "sig$sig.png" picture_drawn "sig$sig.png"
    kill -"$sig" "$pid"
    check "SIG$sig ends the program" poll 5 has_line "sig$sig.status"
    check "and leaves no image behind" shot_until 5 "$win" "sig$sig-after.png" no_image "sig$sig-after.png"
    check "and the terminal's settings come back" cmp -s "sig$sig.stty0" "sig$sig.stty1"
    kill "$xterm_pid"
done

finish
