#!/bin/bash
# facetraglass's graphics picture in a real terminal's pixels under Xvfb: xterm as
# a VT340 (sixel, the changes in transparent boxes), mlterm (sixel, whole frames),
# kitty with software OpenGL (kitty's images, the changes as overlays), or tmux
# with allow-passthrough on inside xterm as a VT340 (sixel boxes through it). The
# picture at its place is the runner's PNG of the same paused moment (in sixel
# within 2 levels a channel, as sixel's colours are percentages; in kitty exact);
# a full redraw equals what the changes built; the terminal comes back without an
# image however the program ends. In tmux with the passthrough off, half blocks.
# Usage: pixel_terminal_test.sh xterm|mlterm|kitty|tmux FACETRAGLASS CAPTURE
set -u
terminal=$1
prog=$(realpath "$2")
capture=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
. "$here/../window/xvfb_display.sh"
need_tools "$terminal" xdotool convert compare import python3
[ "$terminal" = tmux ] && need_tools xterm
cd "$work"

clock=1991-05-04T10:00:00
case $terminal in
xterm | mlterm)
    border=2  # around the cells (xterm counts it in TIOCGWINSZ's pixels, mlterm does not)
    tolerance=2
    ;;
kitty)
    need_software_gl
    export LIBGL_ALWAYS_SOFTWARE=1
    border=0
    tolerance=0
    cat >kitty.conf <<CONF
font_size 10
window_padding_width 0
remember_window_size no
initial_window_width 760
initial_window_height 620
cursor_blink_interval 0
placement_strategy top-left
CONF
    ;;
tmux)
    border=2
    tolerance=2
    # A server of its own that goes with its last client, and only these settings;
    # the status line on top, so that the pane starts a row down the window, and
    # without its clock, which would tick between two shots that must be the same.
    printf 'set -g exit-unattached on\nset -g allow-passthrough on\nset -g status-position top\nset -g status-right ""\n' >tmux.conf
    pane_top=1
    printf 'set -g exit-unattached on\nset -g allow-passthrough off\n' >tmux-off.conf
    tmux_conf=tmux.conf
    ;;
*)
    echo "usage: pixel_terminal_test.sh xterm|mlterm|kitty|tmux FACETRAGLASS CAPTURE"
    exit 2
    ;;
esac

xterm_vt340=(xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -fn 6x13 -b $border -geometry 120x42+0+0 -e)
open_terminal() {  # open_terminal SCRIPT
    case $terminal in
    xterm) "${xterm_vt340[@]}" sh "$1" & ;;
    # The pane takes all but tmux's status line, the outer terminal's last row.
    tmux) "${xterm_vt340[@]}" tmux -S "$work/$tmux_conf.sock" -f "$work/$tmux_conf" new-session sh "$1" & ;;
    mlterm) mlterm -O none --geometry 120x42+0+0 -e sh "$1" >/dev/null 2>&1 & ;;
    kitty) kitty --config "$work/kitty.conf" sh "$1" >"$work/kitty.log" 2>&1 & ;;
    esac
    term_pid=$!
}

start_display 1280x1024

# The cells and pixels the terminal says it has, and where the picture goes: the
# largest whole multiple of 640 x 480 above the last row, centred at a cell.
read_place() {
    read -r rows cols xpix ypix <"$1"
    cell_w=$((xpix / cols))
    cell_h=$((ypix / rows))
    local scale_w=$((cols * cell_w / 640)) scale_h=$(((rows - 1) * cell_h / 480))
    scale=$((scale_w < scale_h ? scale_w : scale_h))
    pic_w=$((640 * scale))
    pic_h=$((480 * scale))
    x0=$((border + (cols * cell_w - pic_w) / 2 / cell_w * cell_w))
    y0=$((border + ${pane_top:-0} * cell_h + ((rows - 1) * cell_h - pic_h) / 2 / cell_h * cell_h))
    picture="${pic_w}x${pic_h}+$x0+$y0"
}

run_in_terminal() {  # run_in_terminal NAME [ENV...]: facetraglass 9 in a fresh terminal; sets term_pid, win, pid
    local name=$1
    shift
    cat >"$name.sh" <<SCRIPT
stty -g > $name.stty0
python3 -c 'import fcntl, struct, termios; print(*struct.unpack("4H", fcntl.ioctl(0, termios.TIOCGWINSZ, bytes(8))))' > $name.size
date +%s.%N > $name.start
sh -c 'echo \$\$ > $name.pid; exec env FACETRAGLASS_VIDEO=terminal FACETRAGLASS_CLOCK=$clock LANG=C.UTF-8 $* "$prog" 9' 2> $name.err
echo \$? > $name.status
stty -g > $name.stty1
exec sleep 600
SCRIPT
    open_terminal "$work/$name.sh"
    pids+=("$term_pid")
    # kitty on software OpenGL can take many seconds to show its window on busy cores.
    win=$(find_window 30 --pid "$term_pid")
    if [ -z "$win" ]; then
        echo "SKIP: $terminal did not open (xterm's font 6x13 needs xfonts-base): $(cat "$work/kitty.log" 2>/dev/null)"
        exit 77
    fi
    xdotool windowfocus --sync "$win"
    poll 10 has_line "$name.pid"
    pid=$(cat "$name.pid")
    read_place "$name.size"
}
key() { xdotool windowfocus --sync "$win" key "$@"; }
picture_drawn() { [ "$(region_colours "$1" "$picture")" -ge 4 ]; }
no_image() { [ "$(region_colours "$1" "$picture")" -le 2 ]; }
now() { date +%s.%N; }

run_in_terminal main
check "the picture draws" shot_until 10 "$win" drawn.png picture_drawn drawn.png
echo "$cols x $rows cells of $cell_w x $cell_h pixels: the picture at $picture"
[ "$x0" -gt "$border" ] &&
    check "black to the left of it" [ "$(region_max drawn.png "$((x0 - border))x$pic_h+$border+$y0")" = 0 ]
[ "$((border + cols * cell_w - x0 - pic_w))" -gt 0 ] &&
    check "black to the right of it" \
        [ "$(region_max drawn.png "$((border + cols * cell_w - x0 - pic_w))x$pic_h+$((x0 + pic_w))+$y0")" = 0 ]
top=$((border + ${pane_top:-0} * cell_h))  # below tmux's status line
[ "$y0" -gt "$top" ] &&
    check "black above it" [ "$(region_max drawn.png "${pic_w}x$((y0 - top))+$x0+$top")" = 0 ]

sleep 1
paused_at=$(now)
key p
started=$(cat main.start)
sleep 0.5
shot "$win" paused.png
sleep 0.5
shot "$win" paused2.png
check "nothing moves once paused" same_image paused.png paused2.png
convert paused.png -crop "$picture" +repage -sample 640x480 live.png
estimate=$(python3 -c "print($paused_at - $started)")
read -r moment score worst < <(python3 "$here/runner_moment.py" live.png "$capture" "$clock" "$estimate" runner.png -- 9)
echo "paused at about ${estimate} s: the runner's moment ${moment} s, $score pixels apart, channels at most $worst apart"
check "the picture is the runner's PNG of that moment, channels within $tolerance levels" [ "$worst" -le "$tolerance" ]

# A new size (the same one) redraws the whole picture in one image: just what the boxes built.
kill -WINCH "$pid"
sleep 0.5
shot "$win" redrawn.png
check "a full redraw shows just what the changed boxes built" same_image paused.png redrawn.png

# Uncovered, the window is drawn again from what the terminal kept of the images.
# (Not xterm's: it draws an uncovered window from the images it kept first, not
# the latest, so with changes in boxes it shows an older picture; docs/terminal.md.)
if [ "$terminal" != xterm ] && [ "$terminal" != tmux ] && command -v xrefresh >/dev/null; then
    xrefresh
    sleep 0.5
    shot "$win" exposed.png
    check "drawn again when uncovered, it shows the same picture" same_image paused.png exposed.png
fi

key p
key i
at() { echo $((x0 + $1 * scale)) $((y0 + $2 * scale)); }  # a pixel of the 640 x 480 picture
help_yellow() {  # FILE X Y: the frame in colour 14, bright yellow, FFFF55 within the tolerance
    local p
    p=$(pixel "$1" "$2" "$3")
    python3 -c "import sys; a=bytes.fromhex('$p'); sys.exit(max(abs(x-y) for x,y in zip(a, bytes.fromhex('FFFF55'))) > $tolerance)"
}
# The help window draws over a few frames: its frame is there once both edges are.
help_framed() { help_yellow "$1" $(at 470 58) && help_yellow "$1" $(at 329 200); }
shot_until 10 "$win" help.png help_framed help.png
check "the help window's frame at its place" help_yellow help.png $(at 470 58)
check "its left edge" help_yellow help.png $(at 329 200)
key space

key Escape
check "Esc ends the program" poll 5 has_line main.status
check "with status 0" [ "$(cat main.status 2>/dev/null)" = 0 ]
check "the terminal's settings come back" cmp -s main.stty0 main.stty1
check "no image is left behind" shot_until 5 "$win" after.png no_image after.png
check "nothing on standard error" [ ! -s main.err ]
kill "$term_pid"

for sig in TERM INT HUP; do
    run_in_terminal "sig$sig"
    shot_until 10 "$win" "sig$sig.png" picture_drawn "sig$sig.png"
    kill -"$sig" "$pid"
    check "SIG$sig ends the program" poll 5 has_line "sig$sig.status"
    check "and leaves no image behind" shot_until 5 "$win" "sig$sig-after.png" no_image "sig$sig-after.png"
    check "and the terminal's settings come back" cmp -s "sig$sig.stty0" "sig$sig.stty1"
    kill "$term_pid"
done

if [ "$terminal" = tmux ]; then
    # Where tmux passes nothing through, it answers for itself: half blocks.
    tmux_conf=tmux-off.conf
    pane_top=0
    run_in_terminal blocks
    half_blocks() { tmux -S "$work/$tmux_conf.sock" capture-pane -p | grep -q '▀'; }
    check "with the passthrough off, the picture is in half blocks" poll 10 half_blocks
    shot_until 10 "$win" blocks.png picture_drawn blocks.png
    key Escape
    check "and Esc ends it" poll 5 has_line blocks.status
    check "with status 0" [ "$(cat blocks.status 2>/dev/null)" = 0 ]
    kill "$term_pid"
fi

finish
