/*
 * Gathers rectangles by band, sorts each band by left edge and joins neighbours into bounding
 * boxes in one sweep. The top row alone decides the band, so input out of row order would flush a
 * band in pieces.
 */
#include "frontends/window/update_rects.hpp"

#include <algorithm>

namespace window {

void update_rects(const std::vector<picture::Rect>& drawn, int band, int gap, std::vector<picture::Rect>& out) {
    out.clear();
    band = std::max(band, 1);
    std::vector<picture::Rect> in_band;
    const auto flush = [&] {
        std::sort(in_band.begin(), in_band.end(),
                  [](const picture::Rect& a, const picture::Rect& b) { return a.x < b.x; });
        std::size_t from = out.size();
        for (const picture::Rect& r : in_band) {
            // With a gap of 64, a box over columns 0 to 9 takes in one starting at 70, not 80.
            if (out.size() > from && r.x <= out.back().x + out.back().w + gap) {
                picture::Rect& j = out.back();
                const int x1 = std::max(j.x + j.w, r.x + r.w), y0 = std::min(j.y, r.y);
                const int y1 = std::max(j.y + j.h, r.y + r.h);
                j = {j.x, y0, x1 - j.x, y1 - y0};
            } else {
                out.push_back(r);
            }
        }
        in_band.clear();
    };
    int current = -1;
    for (const picture::Rect& r : drawn) {
        if (r.empty()) continue;
        const int b = r.y / band;
        if (b != current) {
            flush();
            current = b;
        }
        in_band.push_back(r);
    }
    // The last band has no later rectangle to flush it.
    flush();
}

}  // namespace window
