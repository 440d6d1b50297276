// Lines: a parametric clip (line_raster.cpp) followed by tight Bresenham loops on
// the byte framebuffer. Thin solid lines are by far the most common work, so they
// get their own loops: a run of pixels on one row is one fill, and a run down one
// column a loop of stores with no test of the walk's decision per pixel.
#include "platform/library/graphics/draw_line.hpp"

#include <algorithm>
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

// Pixel by pixel: each pixel's address from its own index, with no chain from pixel
// to pixel but one add, so the stores stream. Locals, since byte stores could alias
// anything the loop reads from memory. Four pixels a turn; the last turn ends on the
// walk's last pixel and stores again what the turn before it stored, so no walk
// length leaves a remainder to branch on.
void pixel_walk(std::uint8_t* p, const LineWalk& w, const Steps& s, std::uint8_t c) {
    LineDda dda;
    if (dda_of(w, dda)) [[likely]] {
        const std::uint64_t acc = dda.acc, inc = dda.inc;
        const Offset main = s.main, minor = s.minor, count = w.count;
        const auto at = [&](Offset j, std::uint64_t a) {
            return p + j * main + static_cast<Offset>(a >> line_dda_bits) * minor;
        };
        if (count < 4) {
            for (Offset k = 0; k < 4; ++k) {
                const Offset j = std::min(k, count - 1);
                *at(j, acc + static_cast<std::uint64_t>(j) * inc) = c;
            }
            return;
        }
        std::uint64_t a = acc;
        Offset j = 0;
        for (; j + 4 < count; j += 4, a += 4 * inc) {
            *at(j, a) = c;
            *at(j + 1, a + inc) = c;
            *at(j + 2, a + 2 * inc) = c;
            *at(j + 3, a + 3 * inc) = c;
        }
        j = count - 4;
        a = acc + static_cast<std::uint64_t>(j) * inc;
        *at(j, a) = c;
        *at(j + 1, a + inc) = c;
        *at(j + 2, a + 2 * inc) = c;
        *at(j + 3, a + 3 * inc) = c;
        return;
    }
    std::int64_t d = w.d;
    const std::int64_t keep = w.keep, extra = w.step - w.keep;
    for (int n = w.count; n > 0; --n) {
        *p = c;
        // take = all ones when the decision value says step along the minor axis
        const std::int64_t take = ~(d >> 63);
        p += s.main + (s.minor & take);
        d += keep + (extra & take);
    }
}

// The walk cut into runs: the pixels that share one minor coordinate. The walk steps
// along the minor axis after a pixel whose decision value is >= 0, so a run ends at
// the first such pixel. Away from the ends every run has q or q + 1 pixels (q is
// major / minor): with e the decision value at a run's start plus (q - 1) * keep, the
// run is a long one when e < 0, and e moves on by q * keep - 2 * major, plus keep
// after a long run. The first run starts wherever the clip left the walk, so its
// length comes from the decision value itself.
struct Runs {
    std::int64_t first;  // pixels of the first run
    std::int64_t q;
    std::int64_t e;
    std::int64_t after_short, after_long;  // added to e
};

Runs runs_of(const LineWalk& w) {
    const std::int64_t keep = w.keep, major = (w.keep - w.step) / 2, minor = keep / 2;
    Runs r;
    r.first = w.d >= 0 ? 1 : (-w.d + keep - 1) / keep + 1;
    r.q = major / minor;
    r.after_short = r.q * keep - 2 * major;
    r.after_long = r.after_short + keep;
    r.e = w.d + r.first * keep - 2 * major + (r.q - 1) * keep;
    return r;
}

// The length of the run that e describes, and e for the next one. The only chain from
// run to run is this one compare and select.
inline std::int64_t next_run(std::int64_t& e, std::int64_t q, const Runs& r) {
    const bool longer = e < 0;
    e += longer ? r.after_long : r.after_short;
    return q + longer;
}

// The colour in every byte of a store of W bytes (1, 2, 4, 8 or 16), kept in
// registers: a store through a byte pointer may alias any memory, so the loops below
// read nothing from memory but the walk's first values.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::int8_t __attribute__((vector_size(16)));

struct Colour {
    std::uint64_t word;
    Bytes16 wide;
    explicit Colour(std::uint8_t c) : word(0x0101010101010101ull * c) {
        for (int i = 0; i < 16; ++i) wide[i] = c;
    }
};

template <int W>
void store(std::uint8_t* at, const Colour& c) {
    if constexpr (W == 16) {
        std::memcpy(at, &c.wide, 16);
    } else {
        std::memcpy(at, &c.word, W);
    }
}

// The n bytes from lo on, W <= n <= 2 * W: two stores of W bytes, overlapping.
template <int W>
void fill_pair(std::uint8_t* lo, std::int64_t n, const Colour& c) {
    store<W>(lo, c);
    store<W>(lo + n - W, c);
}

// Any n >= 1 bytes from lo on.
void fill_any(std::uint8_t* lo, std::int64_t n, const Colour& c) {
    if (n >= 32) return void(std::memset(lo, static_cast<int>(c.word & 0xFF), static_cast<std::size_t>(n)));
    if (n >= 16) return fill_pair<16>(lo, n, c);
    if (n >= 8) return fill_pair<8>(lo, n, c);
    if (n >= 4) return fill_pair<4>(lo, n, c);
    if (n >= 2) return fill_pair<2>(lo, n, c);
    store<1>(lo, c);
}

// Any n >= 1 bytes from lo on, with no branch on n up to 16: the 16 bytes from lo are
// read and written back with the first n of them in the colour. `end` is the end of
// the framebuffer, which the 16 bytes may not pass.
void fill_upto16(std::uint8_t* lo, std::int64_t n, const Colour& c, const std::uint8_t* end) {
    if (n > 16 || end - lo < 16) [[unlikely]]
        return fill_any(lo, n, c);
    const Lanes16 lane = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Bytes16 in = reinterpret_cast<Bytes16>(lane < static_cast<std::int8_t>(n));
    Bytes16 v;
    std::memcpy(&v, lo, 16);
    v = (v & ~in) | (c.wide & in);
    std::memcpy(lo, &v, 16);
}

// A shallow walk (x major, runs of two or more) row by row, each run one fill: W
// bytes stored twice cover any full run of q or q + 1 pixels (W <= q, q + 1 <= 2W);
// with W == 0 the runs are long and go to memset. The first and the last run may be
// cut short by the clip or the line's end.
template <int W, bool Forward>
void row_runs(std::uint8_t* p, const LineWalk& w, Offset row_step, std::uint8_t c, const std::uint8_t* end) {
    const Colour colour(c);
    const Runs r = runs_of(w);
    const std::int64_t q = r.q;
    std::int64_t e = r.e;
    std::int64_t left = w.count;
    const auto lo_of = [&](std::int64_t n) { return Forward ? p : p - n + 1; };
    const auto part = [&](std::int64_t n) {
        if constexpr (W > 0 && W < 16)
            fill_upto16(lo_of(n), n, colour, end);
        else
            fill_any(lo_of(n), n, colour);
    };
    const auto advance = [&](std::int64_t n) {
        p += (Forward ? n : -n) + row_step;
        left -= n;
    };
    const std::int64_t first = std::min(r.first, left);
    part(first);
    advance(first);
    if (left == 0) return;
    for (std::int64_t n = next_run(e, q, r); n < left; n = next_run(e, q, r)) {
        if constexpr (W > 0)
            fill_pair<W>(lo_of(n), n, colour);
        else
            std::memset(lo_of(n), c, static_cast<std::size_t>(n));
        advance(n);
    }
    part(left);  // the last run: what is left is never more than the run would be
}

// A steep walk (y major, runs of two or more) column by column. A whole run is q
// stores down the column and one more, on the run's last pixel again or on the pixel
// after it when the run is a long one, so that no branch depends on the run's
// length. Q > 0 fixes q for the compiler to unroll; Q == 0 takes it from the walk.
template <int Q>
void column_runs(std::uint8_t* p, const LineWalk& w, Offset main, Offset minor, std::uint8_t c) {
    const Runs r = runs_of(w);
    const std::int64_t q = Q > 0 ? Q : r.q;
    std::int64_t e = r.e;
    std::int64_t left = w.count;
    // The first or last run, n <= q + 1 pixels: with Q fixed, q + 1 stores, those past
    // the run's end on its last pixel again.
    const auto part = [&](std::int64_t n) {
        if constexpr (Q > 0) {
            for (std::int64_t k = 0; k <= Q; ++k) p[std::min(k, n - 1) * main] = c;
        } else {
            for (std::int64_t k = 0; k < n; ++k) p[k * main] = c;
        }
    };
    const std::int64_t first = std::min(r.first, left);
    part(first);
    p += first * main + minor;
    left -= first;
    if (left == 0) return;
    for (std::int64_t n = next_run(e, q, r); n < left; n = next_run(e, q, r)) {
        for (std::int64_t k = 0; k < q; ++k) p[k * main] = c;
        p[(n - 1) * main] = c;
        p += n * main + minor;
        left -= n;
    }
    part(left);
}

template <int W>
void rows(std::uint8_t* p, const LineWalk& w, Offset row_step, std::uint8_t c, const std::uint8_t* end) {
    if (w.sx > 0) return row_runs<W, true>(p, w, row_step, c, end);
    row_runs<W, false>(p, w, row_step, c, end);
}

void solid_walk(std::uint8_t* fb, std::size_t size, Offset at, const LineWalk& w, int pitch, std::uint8_t c) {
    const Steps s = steps_of(w, pitch);
    std::uint8_t* p = fb + at;
    if (w.keep == 0) [[unlikely]] {  // horizontal or vertical
        if (s.main == 1 || s.main == -1) {
            std::memset(s.main > 0 ? p : p - w.count + 1, c, static_cast<std::size_t>(w.count));
        } else {
            for (int n = w.count; n > 0; --n, p += s.main) *p = c;
        }
        return;
    }
    // Which loop, by comparisons rather than the division q = major / minor: a
    // mispredicted branch costs less the sooner it is resolved.
    const std::int64_t minor = w.keep / 2, major = minor - w.step / 2;
    const auto q_below = [&](std::int64_t k) { return major < k * minor; };
    if (q_below(2)) return pixel_walk(p, w, s, c);  // runs of one or two: no run pays
    if (!w.x_major) {
        if (q_below(3)) return column_runs<2>(p, w, s.main, s.minor, c);
        if (q_below(4)) return column_runs<3>(p, w, s.main, s.minor, c);
        if (q_below(5)) return column_runs<4>(p, w, s.main, s.minor, c);
        if (q_below(6)) return column_runs<5>(p, w, s.main, s.minor, c);
        return column_runs<0>(p, w, s.main, s.minor, c);
    }
    const std::uint8_t* end = fb + size;
    if (q_below(4)) return rows<2>(p, w, s.minor, c, end);
    if (q_below(8)) return rows<4>(p, w, s.minor, c, end);
    if (q_below(16)) return rows<8>(p, w, s.minor, c, end);
    if (q_below(32)) return rows<16>(p, w, s.minor, c, end);
    rows<0>(p, w, s.minor, c, end);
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

// The rectangle from the walk's first pixel to its last, which holds all of them.
[[gnu::noinline]] Rect bounds_of_clipped(const LineWalk& w) {
    const int along = w.count - 1, across = static_cast<int>(minor_steps_to_last(w));
    const int x = w.x + w.sx * (w.x_major ? along : across), y = w.y + w.sy * (w.x_major ? across : along);
    return {std::min(w.x, x), std::min(w.y, y), std::max(w.x, x), std::max(w.y, y)};
}

Rect bounds_of(const LineWalk& w, int x1, int y1, int x2, int y2) {
    if (!w.whole) [[unlikely]]
        return bounds_of_clipped(w);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Draws the thin line; `area` becomes the rectangle of its pixels, which run along
// its diagonal `shape`.
long draw_thin_line(GraphicsAdapter& g, int x1, int y1, int x2, int y2, int colour, unsigned pattern, Rect& area,
                    AreaShape& shape) {
    LineWalk w;
    if (!whole_walk(x1, y1, x2, y2, g.width(), g.height(), w)) [[unlikely]] {
        w = clip_line(x1, y1, x2, y2, g.width(), g.height());
        if (w.count == 0) return 0;
    }
    area = bounds_of(w, x1, y1, x2, y2);
    shape = w.sx == w.sy ? AreaShape::line_down : AreaShape::line_up;
    std::uint8_t* fb = g.framebuffer();
    const Offset at = static_cast<Offset>(w.y) * g.width() + w.x;
    const auto c = static_cast<std::uint8_t>(colour);
    if (pattern == DrawingState::solid) {
        solid_walk(fb, static_cast<std::size_t>(g.width()) * g.height(), at, w, g.width(), c);
        return w.count;
    }
    return styled_walk(fb, at, w, g.width(), c, pattern);
}

}  // namespace

long draw_line(GraphicsAdapter& g, const DrawingState& s, int x1, int y1, int x2, int y2) {
    const int c = s.color();
    const unsigned pattern = s.line_pattern();
    Rect area;
    AreaShape shape = AreaShape::box;
    if (s.thickness() != 3) {
        const long written = draw_thin_line(g, x1, y1, x2, y2, c, pattern, area, shape);
        if (written) g.wrote(area, shape);
        return written;
    }
    // Three parallel lines, one pixel apart across the main axis.
    const bool x_major = std::llabs(static_cast<long long>(x2) - x1) >= std::llabs(static_cast<long long>(y2) - y1);
    long written = 0;
    for (int o = -1; o <= 1; ++o) {
        Rect one;
        written += x_major ? draw_thin_line(g, x1, y1 + o, x2, y2 + o, c, pattern, one, shape)
                           : draw_thin_line(g, x1 + o, y1, x2 + o, y2, c, pattern, one, shape);
        area = joined(area, one);
    }
    if (written) g.wrote(area);
    return written;
}

}  // namespace pc
