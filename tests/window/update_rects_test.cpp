// The rectangles sent to the display: every drawn pixel among them, in fewer
// requests than there are drawn rectangles.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "frontends/window/update_rects.hpp"

namespace {

using picture::Rect;

bool covered(const std::vector<Rect>& by, const Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            bool in = false;
            for (const Rect& b : by) in = in || (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h);
            if (!in) return false;
        }
    return true;
}

TEST(UpdateRects, CoverEveryDrawnRectangleInFewerRequests) {
    std::mt19937 rng(9);
    std::vector<Rect> drawn;
    // A thin diagonal line's rectangles, row group after row group, with a second
    // line far to the right.
    for (int y = 0; y < 400; y += 4) {
        drawn.push_back({y / 2, y, 6, 4});
        drawn.push_back({900 - y / 3, y, 5 + static_cast<int>(rng() % 4), 4});
    }
    std::vector<Rect> sent;
    window::update_rects(drawn, 32, 64, sent);
    for (const Rect& r : drawn) ASSERT_TRUE(covered(sent, r)) << r.x << "," << r.y;
    EXPECT_LE(sent.size() * 4, drawn.size());
    // Bands of one row and no gap join only what touches within a row.
    window::update_rects(drawn, 1, 0, sent);
    EXPECT_EQ(sent.size(), drawn.size());
    window::update_rects({}, 32, 64, sent);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
