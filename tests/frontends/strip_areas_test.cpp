/*
 * Marks single units on a grid 100 wide and 10 high, has for_each_strip_area turn them into
 * rectangles, and compares the list in order with the expected one.
 */
#include "frontends/common/strip_areas.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(StripAreas, HoldEveryMarkInTheirStripsRectangles) {
    using frontends::Area;
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> dots;  // x, y of marked units
        // Marks at x 5 and 9 leave three clear units between them and join; 5 and 10 leave four
        // and stay apart. Rows 3 and 4 touch but fall in different strips, 0..3 and 4..7.
        std::vector<Area> want;                 // strips of 4 rows, runs 3 apart joined
    } cases[] = {
        {"nothing", {}, {}},
        {"one unit", {{5, 6}}, {{5, 6, 1, 1}}},
        {"one strip's rows joined", {{5, 4}, {6, 6}}, {{5, 4, 2, 3}}},
        {"runs close together joined", {{5, 1}, {9, 2}}, {{5, 1, 5, 2}}},
        {"runs further apart kept apart", {{5, 1}, {10, 2}}, {{5, 1, 1, 2}, {10, 1, 1, 2}}},
        {"a strip of its own each", {{5, 3}, {5, 4}}, {{5, 3, 1, 1}, {5, 4, 1, 1}}},
        {"the last row, short strip", {{0, 9}, {99, 9}}, {{0, 9, 1, 1}, {99, 9, 1, 1}}},
    };
    std::vector<std::uint64_t> scratch{~0ull};  // what it held before does not matter
    for (const auto& c : cases) {
        frontends::ChangedBands marks;
        marks.reset(100, 10);
        // mark takes the row first, then a half-open range of x.
        for (const auto& [x, y] : c.dots) marks.mark(y, x, x + 1);
        std::vector<Area> got;
        frontends::for_each_strip_area(marks, 4, 3, scratch, [&](const Area& a) { got.push_back(a); });
        EXPECT_EQ(c.want, got) << c.what;
    }
}

}  // namespace
