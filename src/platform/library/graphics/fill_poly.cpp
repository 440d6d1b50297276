// Filled polygons: an even-odd scanline fill of the interior, then the outline drawn
// over it with the current line settings.
#include "platform/library/graphics/fill_poly.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/library/graphics/draw_line.hpp"

namespace pc {

namespace {

struct Edge {
    int y_top, y_bottom;     // rows y_top <= y < y_bottom cross this edge
    std::int64_t x_top, dx;  // x at y_top, and x_bottom - x_top
};

// An edge's crossing of a row, kept exact as num / den with den > 0.
struct Crossing {
    std::int64_t num, den;
    bool operator<(const Crossing& o) const { return num * o.den < o.num * den; }
    std::int64_t ceil() const { return num >= 0 ? (num + den - 1) / den : -((-num) / den); }
    std::int64_t floor() const { return num >= 0 ? num / den : -((-num + den - 1) / den); }
};

// A row y is filled between pairs of edge crossings at the row's pixel centres:
// from the first pixel at or right of one crossing to the last at or left of the
// next. Each edge owns its top row but not its bottom one, so a vertex shared by
// two edges is counted once, and the pixels on the outline itself are left to the
// outline.
long fill_interior(GraphicsAdapter& g, int n, const int* xy, std::uint8_t colour) {
    std::vector<Edge> edges;
    edges.reserve(static_cast<std::size_t>(n));
    int y_min = INT_MAX, y_max = INT_MIN;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        int x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * j], y1 = xy[2 * j + 1];
        if (y0 == y1) continue;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        edges.push_back({y0, y1, x0, static_cast<std::int64_t>(x1) - x0});
        y_min = std::min(y_min, y0);
        y_max = std::max(y_max, y1 - 1);
    }
    if (edges.empty()) return 0;

    const int W = g.width(), H = g.height();
    y_min = std::max(y_min, 0);
    y_max = std::min(y_max, H - 1);
    long written = 0;
    Rect area;
    std::vector<Crossing> crossings;
    for (int y = y_min; y <= y_max; ++y) {
        crossings.clear();
        for (const Edge& e : edges)
            if (y >= e.y_top && y < e.y_bottom) {
                const std::int64_t den = e.y_bottom - e.y_top;
                crossings.push_back({e.x_top * den + e.dx * (y - e.y_top), den});
            }
        std::sort(crossings.begin(), crossings.end());
        std::uint8_t* row = g.framebuffer() + static_cast<std::size_t>(y) * W;
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const std::int64_t left = std::max<std::int64_t>(crossings[k].ceil(), 0);
            const std::int64_t right = std::min<std::int64_t>(crossings[k + 1].floor(), W - 1);
            if (left > right) continue;
            const int a = static_cast<int>(left), b = static_cast<int>(right);
            std::memset(row + a, colour, static_cast<std::size_t>(b - a + 1));
            written += b - a + 1;
            area = joined(area, {a, y, b, y});
        }
    }
    if (written) g.wrote(area);
    return written;
}

}  // namespace

long fill_poly(GraphicsAdapter& g, const DrawingState& s, int n, const int* xy) {
    if (n < 1 || xy == nullptr) return 0;
    // Pattern 0 is the empty fill: the background, colour number 0. Every other
    // pattern is drawn solid.
    const std::uint8_t colour = s.fill_pattern() == 0 ? 0 : static_cast<std::uint8_t>(s.fill_color());
    long written = fill_interior(g, n, xy, colour);
    for (int i = 0; i + 1 < n; ++i) written += draw_line(g, s, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
    const int xl = xy[2 * (n - 1)], yl = xy[2 * (n - 1) + 1];
    if (n == 1 || xl != xy[0] || yl != xy[1]) written += draw_line(g, s, xl, yl, xy[0], xy[1]);
    return written;
}

}  // namespace pc
