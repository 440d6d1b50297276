/*
 * Walks the picture in bands of rows and ors the marks of each band's rows into one row of bits,
 * whose spans become rectangles in `out`.
 */
#include "frontends/window/band_rects.hpp"

#include <algorithm>

namespace window {

void band_rects(const frontends::ChangedBands& marks, int band, int gap, std::vector<Rect>& out) {
    out.clear();
    // A band below 1 would keep `top` from advancing.
    band = std::max(band, 1);
    std::vector<std::uint64_t> in_band(static_cast<std::size_t>(marks.words()));
    for (int top = 0; top < marks.height(); top += band) {
        const int bottom = std::min(top + band, marks.height());
        std::fill(in_band.begin(), in_band.end(), 0);
        int first_row = -1, last_row = -1;
        for (int y = top; y < bottom; ++y) {
            const std::uint64_t* row = marks.row(y);
            if (!marks.any(row)) continue;
            if (first_row < 0) first_row = y;
            last_row = y;
            for (int i = 0; i < marks.words(); ++i) in_band[static_cast<std::size_t>(i)] |= row[i];
        }
        if (first_row < 0) continue;
        const std::size_t from = out.size();
        marks.for_each_span(in_band.data(), [&](int first, int end) {
            // `from` keeps a span from joining a rectangle of the band above. With gap 8, spans 0
            // to 16 and 20 to 32 become one, since 20 <= 16 + 8.
            if (out.size() > from && first <= out.back().x + out.back().w + gap)
                out.back().w = end - out.back().x;
            else
                out.push_back({first, first_row, end - first, last_row + 1 - first_row});
        });
    }
}

}  // namespace window
