#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontends/common/changed_areas.hpp"
#include "frontends/common/changed_bands.hpp"

namespace frontends {

// The marks of `changes` strip by strip, for a display that takes a few
// rectangles a frame: in each strip of `strip` rows, one area for each run of
// columns that any of its rows marks (runs at most `gap` units apart joined),
// from the strip's first marked row to its last. f(Area) gets each in turn, strip
// after strip, left to right. `scratch` keeps its memory from call to call.
template <class F>
void for_each_strip_area(const ChangedBands& changes, int strip, int gap, std::vector<std::uint64_t>& scratch, F f) {
    strip = std::max(strip, 1);
    scratch.resize(static_cast<std::size_t>(changes.words()));
    for (int top = 0; top < changes.height(); top += strip) {
        std::fill(scratch.begin(), scratch.end(), 0);
        int first = -1, last = -1;  // the strip's marked rows
        for (int y = top; y < std::min(top + strip, changes.height()); ++y) {
            const std::uint64_t* row = changes.row(y);
            if (!changes.any(row)) continue;
            if (first < 0) first = y;
            last = y;
            for (int i = 0; i < changes.words(); ++i) scratch[static_cast<std::size_t>(i)] |= row[i];
        }
        if (first < 0) continue;
        Area area;
        changes.for_each_span(scratch.data(), [&](int left, int right) {
            if (area.w > 0 && left <= area.x + area.w + gap) {
                area.w = right - area.x;
                return;
            }
            if (area.w > 0) f(area);
            area = {left, first, right - left, last + 1 - first};
        });
        if (area.w > 0) f(area);
    }
}

}  // namespace frontends
