#pragma once
#include <cstdint>

namespace pc {

// A one-pixel-wide segment reduced to what the drawing loops need: where the first
// on-screen pixel is, how many pixels follow, and the Bresenham state there.
//
// The pixels are those of the whole segment walked from (x1, y1) towards (x2, y2)
// along its main axis (x when |dx| >= |dy|), taking the minor step whenever the
// decision value is >= 0. That is also the choice SDL's software renderer makes,
// ties included, so both draw the same pixels for segments on the screen.
// Clipping only cuts the walk short at both ends; it never moves a pixel.
struct LineWalk {
    bool x_major = true;
    int x = 0, y = 0;       // first pixel drawn
    int sx = 1, sy = 1;     // direction of each axis, +1 or -1
    std::int64_t d = 0;     // decision value at the first pixel drawn
    std::int64_t keep = 0;  // added to d after a pixel without a minor step
    std::int64_t step = 0;  // added to d after a pixel with a minor step
    int first_index = 0;    // position of the first pixel drawn along the whole walk
    int count = 0;          // pixels to draw; 0 when none is on the screen
    bool whole = false;     // nothing clipped: the walk runs from end to end
};

// Coordinates beyond this magnitude are refused (nothing drawn): it keeps every
// product of the clipping arithmetic inside 64 bits.
constexpr int line_coordinate_limit = 1 << 24;

// The part of the segment inside the width x height screen.
LineWalk clip_line(int x1, int y1, int x2, int y2, int width, int height);

// The walk of a segment with both ends on the screen, which needs no clipping: what
// clip_line gives for it, inline, for the common case.
inline bool whole_walk(int x1, int y1, int x2, int y2, int width, int height, LineWalk& w) {
    const auto on = [](int v, int size) { return static_cast<unsigned>(v) < static_cast<unsigned>(size); };
    if (!(on(x1, width) && on(x2, width) && on(y1, height) && on(y2, height))) return false;
    const int dx = x2 >= x1 ? x2 - x1 : x1 - x2, dy = y2 >= y1 ? y2 - y1 : y1 - y2;
    w.sx = x2 >= x1 ? 1 : -1;
    w.sy = y2 >= y1 ? 1 : -1;
    w.x_major = dx >= dy;
    const std::int64_t major = w.x_major ? dx : dy, minor = w.x_major ? dy : dx;
    w.x = x1;
    w.y = y1;
    w.keep = 2 * minor;
    w.step = 2 * (minor - major);
    w.d = 2 * minor - major;
    w.first_index = 0;
    w.count = static_cast<int>(major + 1);
    w.whole = true;
    return true;
}

// How far the walk's last pixel lies from its first along the minor axis (>= 0).
std::int64_t minor_steps_to_last(const LineWalk& w);

// The walk's minor offsets in 24.40 fixed point, free of the decision value's
// pixel-to-pixel dependency: pixel j of the clipped walk (j = 0..count-1) lies
// (acc + j * inc) >> line_dda_bits minor steps past the first one. Both values are
// rounded up, and the fraction is wide enough that the rounding never changes a
// pixel. False when the walk is too long or too steep a slope for that guarantee;
// the caller then walks it with the decision value.
constexpr int line_dda_bits = 40;
struct LineDda {
    std::uint64_t acc = 0, inc = 0;
};
bool dda_of(const LineWalk& w, LineDda& out);

// Minor-axis offset of pixel i of a walk of `major` main-axis steps and `minor`
// minor-axis steps (both >= 0, minor <= major).
constexpr std::int64_t minor_offset(std::int64_t i, std::int64_t major, std::int64_t minor) {
    return major == 0 ? 0 : (2 * minor * i + major) / (2 * major);
}

}  // namespace pc
