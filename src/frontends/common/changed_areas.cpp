#include "frontends/common/changed_areas.hpp"

#include <algorithm>

namespace frontends {

namespace {

// Rectangles a and b (columns widened by `gap`) overlap.
bool meet(const Area& a, const Area& b, int gap) {
    return a.x <= b.x + b.w + gap && b.x <= a.x + a.w + gap && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

Area join(const Area& a, const Area& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Joins the rectangles of `in` [from, end) that meet, until none do.
void join_meeting(std::vector<Area>& in, std::size_t from, int gap) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = from; i < in.size(); ++i)
            for (std::size_t j = i + 1; j < in.size(); ++j)
                if (meet(in[i], in[j], gap)) {
                    in[i] = join(in[i], in[j]);
                    in.erase(in.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    --j;
                }
    }
}

// The rectangles strip by strip; stops early, returning false, past `most`.
bool in_strips(const ChangedBands& changes, int strip, int most, int gap, std::vector<Area>& out) {
    out.clear();
    std::vector<std::size_t> open, next;  // rectangles whose bottom is the strip's top
    int alive = 0;
    for (int top = 0; top < changes.height(); top += strip) {
        const std::size_t from = out.size();
        const int bottom = std::min(top + strip, changes.height());
        for (int y = top; y < bottom; ++y) {
            const std::uint64_t* row = changes.row(y);
            if (!changes.any(row)) continue;
            changes.for_each_span(row, [&](int first, int end) {
                const Area span{first, y, end - first, 1};
                for (std::size_t i = from; i < out.size(); ++i)
                    if (meet(out[i], span, gap)) {
                        out[i] = join(out[i], span);
                        return;
                    }
                out.push_back(span);
            });
        }
        join_meeting(out, from, gap);
        // One under a rectangle of the same columns carries it on: a steep line
        // or a tall box stays one rectangle.
        next.clear();
        const auto by_columns = [&](std::size_t i, const Area& a) {
            return out[i].x < a.x || (out[i].x == a.x && out[i].w < a.w);
        };
        for (std::size_t i = from; i < out.size(); ++i) {
            Area& a = out[i];
            std::size_t keep = i;
            // `open` is in order of columns.
            const auto j = std::lower_bound(open.begin(), open.end(), a, by_columns);
            if (j != open.end() && out[*j].x == a.x && out[*j].w == a.w && out[*j].y + out[*j].h == a.y) {
                out[*j].h += a.h;
                a.w = 0;  // gone into *j
                keep = *j;
            }
            if (keep == i) ++alive;
            if (out[keep].y + out[keep].h == bottom) next.push_back(keep);
        }
        std::sort(next.begin(), next.end(), [&](std::size_t i, std::size_t k) {
            return out[i].x < out[k].x || (out[i].x == out[k].x && out[i].w < out[k].w);
        });
        std::swap(open, next);
        if (alive > most) return false;
    }
    std::erase_if(out, [](const Area& a) { return a.w <= 0; });
    return true;
}

}  // namespace

std::vector<Area> changed_areas(const ChangedBands& changes, int most, int gap, int strip) {
    std::vector<Area> out;
    most = std::max(most, 1);
    for (strip = std::max(strip, 1);; strip *= 4) {
        if (in_strips(changes, strip, most, gap, out)) return out;
        if (strip >= changes.height()) break;
    }
    std::erase_if(out, [](const Area& a) { return a.w <= 0; });
    Area box = out.front();
    for (const Area& a : out) box = join(box, a);
    // Rows past those looked at before stopping may hold marks too.
    for (int y = box.y + box.h; y < changes.height(); ++y)
        changes.for_each_span(changes.row(y), [&](int first, int end) { box = join(box, {first, y, end - first, 1}); });
    return {box};
}

}  // namespace frontends
