#!/usr/bin/env python3
"""Draws the icon from a facetraglass-capture trace: the lines of the last pattern
in the trace, in the colours the VGA showed them, unsquashed to the square pattern
plane (the screen stretches x by 4/3) and seen through a round lens."""
import sys

SCREEN_W, SCREEN_H = 640, 480
CX, CY = SCREEN_W // 2, SCREEN_H // 2
RADIUS = 236  # a little inside the pattern's wrap range, so the rim is filled
STROKE = 3.0  # pattern units; one pixel would vanish at 48 px

# The VGA's power-on state in the 640 x 480 mode: colour number c shows DAC
# register PALETTE[c]; the first 64 DAC registers hold the EGA's rgbRGB colours.
PALETTE = [0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63]


def ega_colour(n):
    def level(high, low):
        return 42 * ((n >> high) & 1) + 21 * ((n >> low) & 1)
    return [level(2, 5), level(1, 4), level(0, 3)]


def hex_colour(rgb6):
    return "#" + "".join(f"{(v * 255 + 31) // 63:02x}" for v in rgb6)


def last_pattern(lines):
    dac = [ega_colour(n) for n in range(64)]
    colour = 15
    strokes = []  # (colour number, x1, y1, x2, y2)
    for text in lines:
        words = text.split()
        if len(words) < 2:
            continue
        op, args = words[1], words[2:]
        if op == "cleardevice":
            strokes = []
        elif op == "setcolor":
            colour = int(args[0]) & 15
        elif op == "setrgbpalette":
            n, r, g, b = (int(a) for a in args[:4])
            if n < 64:
                dac[n] = [r & 63, g & 63, b & 63]
        elif op == "line":
            strokes.append((colour, *(int(a) for a in args[:4])))
    shown = [hex_colour(dac[PALETTE[c]]) for c in range(16)]
    return strokes, shown


def svg(strokes, shown):
    def point(x, y):
        return f"{(x - CX) * 3 / 4:.1f} {y - CY}"

    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
        f'viewBox="{-RADIUS - 4} {-RADIUS - 4} {2 * RADIUS + 8} {2 * RADIUS + 8}">',
        "<title>Facetraglass</title>",
        f'<clipPath id="lens"><circle r="{RADIUS}"/></clipPath>',
        f'<circle r="{RADIUS + 2}" fill="{shown[0]}" stroke="#555555" stroke-width="4"/>',
        f'<g clip-path="url(#lens)" fill="none" stroke-width="{STROKE}" stroke-linecap="round">',
    ]
    run_colour, run = None, []

    def flush():
        if run:
            out.append(f'<path stroke="{shown[run_colour]}" d="{" ".join(run)}"/>')

    for c, x1, y1, x2, y2 in strokes:
        if c != run_colour:
            flush()
            run_colour, run = c, []
        run.append(f"M{point(x1, y1)}L{point(x2, y2)}")
    flush()
    out += ["</g>", "</svg>"]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: trace_to_svg.py TRACE SVG")
    with open(sys.argv[1]) as f:
        strokes, shown = last_pattern(f)
    if not strokes:
        sys.exit(f"{sys.argv[1]}: no lines after the last cleardevice")
    with open(sys.argv[2], "w") as f:
        f.write(svg(strokes, shown))


if __name__ == "__main__":
    main()
