#pragma once
#include <vector>

#include "frontends/common/changed_bands.hpp"

namespace frontends {

// A rectangle of units: columns [x, x + w), rows [y, y + h).
struct Area {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const Area&, const Area&) = default;
};

// The marks of `changes` as at most `most` rectangles (`most` >= 1) that together
// cover every marked unit, for a front end that redraws rectangles. Rows are taken
// in strips of `strip` rows; in a strip, marks whose columns meet or lie within
// `gap` units of each other share a rectangle, and a rectangle right under one of
// the same columns carries that on. So a long diagonal line gives a chain of small
// rectangles rather than the box around it, and a vertical one a single one.
// Where that makes more than `most`, the strips are made taller, and at last the
// one box around everything is taken.
std::vector<Area> changed_areas(const ChangedBands& changes, int most = 64, int gap = 8, int strip = 16);

}  // namespace frontends
