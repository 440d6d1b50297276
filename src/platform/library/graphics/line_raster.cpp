#include "platform/library/graphics/line_raster.hpp"

#include <algorithm>
#include <cstdlib>

namespace pc {

namespace {

struct Range {
    std::int64_t lo, hi;
    bool empty() const { return lo > hi; }
};

// Offsets t >= 0 with 0 <= start + sign * t <= last.
Range offsets_on_screen(std::int64_t start, int sign, std::int64_t last) {
    if (sign > 0) return {std::max<std::int64_t>(0, -start), last - start};
    return {std::max<std::int64_t>(0, start - last), start};
}

// First main-axis index whose minor offset reaches k (k >= 1).
std::int64_t first_index_reaching(std::int64_t k, std::int64_t major, std::int64_t minor) {
    // minor_offset(i) >= k  <=>  2*minor*i >= major*(2k - 1)
    const std::int64_t num = major * (2 * k - 1);
    const std::int64_t den = 2 * minor;
    return (num + den - 1) / den;
}

// Last main-axis index whose minor offset is still at most k (k >= 0).
std::int64_t last_index_within(std::int64_t k, std::int64_t major, std::int64_t minor) {
    // minor_offset(i) <= k  <=>  2*minor*i < major*(2k + 1)
    return (major * (2 * k + 1) - 1) / (2 * minor);
}

}  // namespace

LineWalk clip_line(int x1, int y1, int x2, int y2, int width, int height) {
    LineWalk w;
    if (whole_walk(x1, y1, x2, y2, width, height, w)) return w;
    const int lim = line_coordinate_limit;
    if (std::abs(x1) > lim || std::abs(y1) > lim || std::abs(x2) > lim || std::abs(y2) > lim) return w;
    if (width <= 0 || height <= 0) return w;

    const std::int64_t dx = std::abs(static_cast<std::int64_t>(x2) - x1);
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(y2) - y1);
    w.sx = x2 >= x1 ? 1 : -1;
    w.sy = y2 >= y1 ? 1 : -1;
    w.x_major = dx >= dy;

    // Work in main/minor terms; a is the main axis, b the minor one.
    const std::int64_t major = w.x_major ? dx : dy;
    const std::int64_t minor = w.x_major ? dy : dx;
    const std::int64_t a1 = w.x_major ? x1 : y1, b1 = w.x_major ? y1 : x1;
    const int sa = w.x_major ? w.sx : w.sy, sb = w.x_major ? w.sy : w.sx;
    const std::int64_t a_last = (w.x_major ? width : height) - 1;
    const std::int64_t b_last = (w.x_major ? height : width) - 1;

    Range i = offsets_on_screen(a1, sa, a_last);
    i.hi = std::min(i.hi, major);
    if (i.empty()) return w;

    Range k = offsets_on_screen(b1, sb, b_last);
    k.hi = std::min(k.hi, minor);
    if (k.empty()) return w;
    if (minor > 0) {
        if (k.lo > 0) i.lo = std::max(i.lo, first_index_reaching(k.lo, major, minor));
        i.hi = std::min(i.hi, last_index_within(k.hi, major, minor));
    } else if (k.lo > 0) {
        return w;  // the whole walk stays on the minor start line, which is off the screen
    }
    if (i.empty()) return w;

    const std::int64_t k0 = minor_offset(i.lo, major, minor);
    const std::int64_t a = a1 + sa * i.lo, b = b1 + sb * k0;
    w.x = static_cast<int>(w.x_major ? a : b);
    w.y = static_cast<int>(w.x_major ? b : a);
    w.keep = 2 * minor;
    w.step = 2 * (minor - major);
    w.d = 2 * minor * (i.lo + 1) - major - 2 * major * k0;
    w.first_index = static_cast<int>(i.lo);
    w.count = static_cast<int>(i.hi - i.lo + 1);
    return w;
}

std::int64_t minor_steps_to_last(const LineWalk& w) {
    // As in dda_of: pixel j lies (r0 + 2 * minor * j) / (2 * major) minor steps on.
    const std::int64_t minor = w.keep / 2, major = minor - w.step / 2;
    if (minor == 0 || w.count <= 1) return 0;
    return (w.d - w.step + 2 * minor * (w.count - 1)) / (2 * major);
}

bool dda_of(const LineWalk& w, LineDda& out) {
    // The walk's exact minor position at pixel j is (r0 + 2 * minor * j) / (2 * major)
    // past the first pixel's, with 0 <= r0 < 2 * major. Rounding both terms up by less
    // than 2^-40 each keeps the sum below the next integer as long as
    // count * 2^-40 < 1 / (2 * major), because the exact fraction is a multiple of
    // 1 / (2 * major) and so is at most 1 - 1 / (2 * major).
    const std::int64_t minor = w.keep / 2, major = minor - w.step / 2;
    if (major <= 0 || major >= (std::int64_t{1} << 22) || w.count >= (1 << 13)) return false;
    const std::uint64_t r0 = static_cast<std::uint64_t>(w.d - w.step);
    const std::uint64_t den = 2 * static_cast<std::uint64_t>(major);
    const std::uint64_t one = std::uint64_t{1} << line_dda_bits;
    // A walk that starts at its first end sits exactly half way: r0 = major.
    out.acc = r0 == static_cast<std::uint64_t>(major) ? one / 2 : ((r0 << line_dda_bits) + den - 1) / den;
    out.inc = (static_cast<std::uint64_t>(minor) * one + static_cast<std::uint64_t>(major) - 1) /
              static_cast<std::uint64_t>(major);
    return true;
}

}  // namespace pc
