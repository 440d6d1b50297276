// Lines: a parametric clip (line_raster.cpp) followed by tight Bresenham loops on
// the byte framebuffer. Thin solid lines are by far the most common work, so they
// get their own loops without per-pixel tests.
#include "platform/library/graphics/draw_line.hpp"

#include <cstdlib>
#include <cstring>

#include "platform/library/graphics/line_raster.hpp"

namespace pc {

namespace {

using Offset = std::ptrdiff_t;

// Offsets of the next pixel along the main axis, and of the extra minor step.
struct Steps {
    Offset main, minor;
};

Steps steps_of(const LineWalk& w, int pitch) {
    const Offset sx = w.sx, sy = static_cast<Offset>(w.sy) * pitch;
    return w.x_major ? Steps{sx, sy} : Steps{sy, sx};
}

void solid_walk(std::uint8_t* fb, Offset at, const LineWalk& w, int pitch, std::uint8_t c) {
    const Steps s = steps_of(w, pitch);
    if (w.keep == 0) {  // horizontal or vertical
        if (s.main == 1 || s.main == -1) {
            std::memset(fb + (s.main > 0 ? at : at - w.count + 1), c, static_cast<std::size_t>(w.count));
        } else {
            for (int n = w.count; n > 0; --n, at += s.main) fb[at] = c;
        }
        return;
    }
    LineDda dda;
    if (dda_of(w, dda)) {
        // Each pixel's address from its own index: no chain from pixel to pixel
        // but one add, so the stores stream.
        // Locals, since byte stores could alias anything the loop reads from memory.
        std::uint64_t acc = dda.acc;
        const std::uint64_t inc = dda.inc;
        const Offset main = s.main, minor = s.minor, count = w.count;
        std::uint8_t* p = fb + at;
#pragma GCC unroll 4
        for (Offset j = 0; j < count; ++j, acc += inc)
            p[j * main + static_cast<Offset>(acc >> line_dda_bits) * minor] = c;
        return;
    }
    std::int64_t d = w.d;
    const std::int64_t keep = w.keep, extra = w.step - w.keep;
    for (int n = w.count; n > 0; --n) {
        fb[at] = c;
        // take = all ones when the decision value says step along the minor axis
        const std::int64_t take = ~(d >> 63);
        at += s.main + (s.minor & take);
        d += keep + (extra & take);
    }
}

long styled_walk(std::uint8_t* fb, Offset at, const LineWalk& w, int pitch, std::uint8_t c, unsigned pattern) {
    const Steps s = steps_of(w, pitch);
    // Bit 15 belongs to the walk's first pixel, on or off the screen.
    unsigned bits = pattern & 0xFFFF;
    const int shift = w.first_index & 15;
    bits = ((bits << shift) | (bits >> (16 - shift))) & 0xFFFF;
    long written = 0;
    LineDda dda;
    if (dda_of(w, dda)) {
        std::uint64_t acc = dda.acc;
        const std::uint64_t inc = dda.inc;
        const Offset main = s.main, minor = s.minor, count = w.count;
        std::uint8_t* p = fb + at;
        for (Offset j = 0; j < count; ++j, acc += inc) {
            if (bits & 0x8000) {
                p[j * main + static_cast<Offset>(acc >> line_dda_bits) * minor] = c;
                ++written;
            }
            bits = ((bits << 1) | (bits >> 15)) & 0xFFFF;
        }
        return written;
    }
    std::int64_t d = w.d;
    for (int n = w.count; n > 0; --n) {
        if (bits & 0x8000) {
            fb[at] = c;
            ++written;
        }
        bits = ((bits << 1) | (bits >> 15)) & 0xFFFF;
        if (d >= 0) {
            at += s.main + s.minor;
            d += w.step;
        } else {
            at += s.main;
            d += w.keep;
        }
    }
    return written;
}

long draw_thin_line(GraphicsAdapter& g, int x1, int y1, int x2, int y2, int colour, unsigned pattern) {
    const LineWalk w = clip_line(x1, y1, x2, y2, g.width(), g.height());
    if (w.count == 0) return 0;
    std::uint8_t* fb = g.framebuffer();
    const Offset at = static_cast<Offset>(w.y) * g.width() + w.x;
    const auto c = static_cast<std::uint8_t>(colour);
    if (pattern == DrawingState::solid) {
        solid_walk(fb, at, w, g.width(), c);
        return w.count;
    }
    return styled_walk(fb, at, w, g.width(), c, pattern);
}

}  // namespace

long draw_line(GraphicsAdapter& g, const DrawingState& s, int x1, int y1, int x2, int y2) {
    const int c = s.color();
    const unsigned pattern = s.line_pattern();
    long written = 0;
    if (s.thickness() == 3) {
        // Three parallel lines, one pixel apart across the main axis.
        const bool x_major = std::llabs(static_cast<long long>(x2) - x1) >= std::llabs(static_cast<long long>(y2) - y1);
        for (int o = -1; o <= 1; ++o)
            written += x_major ? draw_thin_line(g, x1, y1 + o, x2, y2 + o, c, pattern)
                               : draw_thin_line(g, x1 + o, y1, x2 + o, y2, c, pattern);
    } else {
        written = draw_thin_line(g, x1, y1, x2, y2, c, pattern);
    }
    if (written) g.wrote();
    return written;
}

}  // namespace pc
