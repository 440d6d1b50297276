# Sourced by the Xvfb checks: a private virtual display, a tally of checks and
# helpers that read screenshots. Exits 77 (skipped) when a tool is missing.

need_tools() {  # need_tools TOOL...
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (apt-get install xvfb xdotool imagemagick x11-utils)"
            exit 77
        fi
    done
}

need_software_gl() {  # Mesa's software rasteriser, for the GPU path under Xvfb
    if ! compgen -G '/usr/lib*/**/dri/swrast_dri.so' >/dev/null &&
        ! compgen -G '/usr/lib*/dri/swrast_dri.so' >/dev/null; then
        echo "SKIP: no software OpenGL for Xvfb (apt-get install libgl1-mesa-dri)"
        exit 77
    fi
}

work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

poll() {  # poll SECONDS COMMAND...: true as soon as COMMAND is, false after SECONDS
    local seconds=$1 i
    shift
    for i in $(seq $((seconds * 20))); do "$@" && return 0; sleep 0.05; done
    "$@"
}

# A helper prints a line and goes on running, so its file can be met half written:
# a line counts once its newline is there.
has_line() {  # has_line FILE: FILE holds a whole first line
    [ "$(wc -l 2>/dev/null <"$1" || echo 0)" -gt 0 ]
}

start_display() {  # start_display WIDTHxHEIGHT: a fresh Xvfb screen, exported as DISPLAY
    # Xvfb picks a free display number itself, so checks can run side by side. An X
    # server resets when its last client goes, and refuses connections meanwhile:
    # a check that closes every window before opening the next must not meet that.
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Busy cores (the whole suite beside a browser) can hold its start for seconds.
    poll 20 has_line "$work/display"
    export DISPLAY=:$(head -1 "$work/display")
    if ! poll 20 xwininfo -root >/dev/null 2>&1; then
        echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.log")"
        exit 77
    fi
}

need_window_manager() {  # openbox, to carry out fullscreen and take keys as a desktop does
    if ! command -v openbox >/dev/null; then
        echo "SKIP: no window manager (apt-get install openbox)"
        exit 77
    fi
}

start_window_manager() {  # openbox on the display, with its stock settings only
    # Openbox names its theme on the root window once it has finished starting (after
    # any font cache rebuild); a window mapped before that may never be shown.
    wm_ready() { xprop -root _OB_THEME 2>/dev/null | grep -F ' = ' >/dev/null; }
    # Whatever the user running this has configured stays out.
    XDG_CONFIG_HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    if ! poll 15 wm_ready; then
        echo "SKIP: openbox did not start: $(cat "$work/openbox.log")"
        exit 77
    fi
}

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }                   # FILE X Y -> RRGGBB
colours() { convert "$1" -format %k info:; }                                # distinct colours
region_max() { convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:; }    # 0 when all black
region_colours() { convert "$1" -crop "$2" +repage -format %k info:; }
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
different_images() { ! same_image "$1" "$2"; }
shot() { import -window "$1" "$2"; }
# shot_until SECONDS WINDOW FILE COMMAND...: shoots WINDOW into FILE until COMMAND
# holds of it, for up to SECONDS; a busy machine repaints late.
shoot_and() { shot "$1" "$2" && "${@:3}"; }
shot_until() { poll "$1" shoot_and "${@:2}"; }
geometry() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
has_geometry() { [ "$(geometry "$1")" = "$2" ]; }                            # WINDOW WxH
gone() { ! kill -0 "$1" 2>/dev/null; }
wait_gone() { poll "$2" gone "$1"; }  # PID SECONDS: true when the process ended within the time

# find_window SECONDS SEARCH...: the first visible window xdotool's search finds,
# asked again until one shows or SECONDS pass (empty then). A search that meets
# another window going ends with an X error and nothing found, so one search
# with --sync is not enough.
find_window() {
    local seconds=$1 i found
    shift
    for i in $(seq $((seconds * 10))); do
        found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

# The program under test is $prog, run through $start_through where one is set
# (wine's runner); its window is $win, waited for up to $window_wait seconds.
press() { xdotool key --window "$win" "$@"; }

start() {  # start [ARGS...]: runs facetraglass, sets pid and win
    local wait=${window_wait:-5}
    ${start_through:+"$start_through"} "$prog" "$@" >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    pids+=("$pid")
    win=$(find_window "$wait" --name '^Facetraglass$')
    if [ -z "$win" ]; then
        echo "FAIL - the window did not show within $wait s: $(cat "$work/err.txt")"
        exit 1
    fi
}

# Background to colour 1 (blue), then resize: the picture stays 4:3 in black bars.
check_letterbox_after_resizes() {
    press b
    sleep 0.3
    xdotool windowsize "$win" 1000 500
    check "window resized" poll 5 has_geometry "$win" 1000x500
    # 4:3 of 500 lines is 667 columns, centred: 166 columns of bar on each side.
    wide_ok() {
        [ "$(region_max wide.png 164x500+0+0)" = 0 ] && [ "$(region_max wide.png 164x500+836+0)" = 0 ] &&
            [ "$(region_max wide.png 3x500+167+0)" != 0 ] && [ "$(region_max wide.png 3x500+830+0)" != 0 ]
    }
    shot_until 5 "$win" wide.png wide_ok
    check "left bar black" [ "$(region_max wide.png 164x500+0+0)" = 0 ]
    check "right bar black" [ "$(region_max wide.png 164x500+836+0)" = 0 ]
    check "picture reaches the left edge of its 4:3 place" [ "$(region_max wide.png 3x500+167+0)" != 0 ]
    check "picture reaches the right edge of its 4:3 place" [ "$(region_max wide.png 3x500+830+0)" != 0 ]
    xdotool windowmove "$win" 0 0 windowsize "$win" 800 900
    check "window resized again" poll 5 has_geometry "$win" 800x900
    # 4:3 of 800 columns is 600 lines, centred: 150 lines of bar above and below.
    tall_ok() {
        [ "$(region_max tall.png 800x148+0+0)" = 0 ] && [ "$(region_max tall.png 800x148+0+752)" = 0 ] &&
            [ "$(region_max tall.png 800x3+0+151)" != 0 ]
    }
    shot_until 5 "$win" tall.png tall_ok
    check "top bar black" [ "$(region_max tall.png 800x148+0+0)" = 0 ]
    check "bottom bar black" [ "$(region_max tall.png 800x148+0+752)" = 0 ]
    check "picture fills its 4:3 place" [ "$(region_max tall.png 800x3+0+151)" != 0 ]
}

# The title screen, then a key: the picture draws; then `i`: the help window on
# 640 x 480, area 327..623 x 56..296, its frame in colour 14 (bright yellow, never
# changed by the random palette), filled with colour 1, standing still.
title_shows_colours() { shot "$win" title.png && [ "$(colours title.png)" -ge 8 ]; }
check_title_picture_and_help() {
    check "title screen shows its colours" poll 5 title_shows_colours

    press space
    picture_drawn() { [ "$(region_max picture1.png 640x480+0+0)" != 0 ] && different_images title.png picture1.png; }
    shot_until 5 "$win" picture1.png picture_drawn
    sleep 0.5
    shot_until 5 "$win" picture2.png different_images picture1.png picture2.png
    check "after a key the picture draws" [ "$(region_max picture1.png 640x480+0+0)" != 0 ]
    check "the picture is not the title any more" different_images title.png picture1.png
    check "the picture keeps drawing" different_images picture1.png picture2.png

    press i
    help_framed() {
        [ "$(pixel help.png 470 58)" = FFFF55 ] && [ "$(pixel help.png 329 200)" = FFFF55 ] &&
            [ "$(pixel help.png 620 294)" = FFFF55 ] && [ "$(region_colours help.png 260x8+340+88)" = 1 ]
    }
    shot_until 5 "$win" help.png help_framed
    # Its text may still be coming: it has all come once two shots agree. A picture
    # that went on drawing under it would never agree, and fail the last check.
    help_settled() {
        cp help.png help_before.png
        sleep 0.3
        shot "$win" help.png && same_image help_before.png help.png
    }
    poll 5 help_settled
    check "help window frame, top edge" [ "$(pixel help.png 470 58)" = FFFF55 ]
    check "help window frame, left edge" [ "$(pixel help.png 329 200)" = FFFF55 ]
    check "help window frame, bottom right" [ "$(pixel help.png 620 294)" = FFFF55 ]
    local fill
    fill=$(pixel help.png 340 88)
    check "help window fill is one colour between the lines" [ "$(region_colours help.png 260x8+340+88)" = 1 ]
    check "help window fill matches near the bottom" [ "$(pixel help.png 600 270)" = "$fill" ]
    check "help window fill is not the frame colour" [ "$fill" != FFFF55 ]
    sleep 0.5
    shot "$win" help2.png
    check "nothing moves while the help window waits" same_image help.png help2.png
}
