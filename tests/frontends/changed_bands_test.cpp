// What changed between frames, in bands of rows: what every front end redraws.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "frontends/common/changed_areas.hpp"
#include "frontends/common/changed_bands.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/drawing_state.hpp"
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace {

using frontends::ChangedBands;

// The runs of units a row of bands marks.
std::vector<std::pair<int, int>> spans(const ChangedBands& b, int row) {
    std::vector<std::pair<int, int>> out;
    b.for_each_span(b.row(row), [&](int first, int end) { out.emplace_back(first, end); });
    return out;
}

TEST(ChangedBands, MarksCoverWholeBandsAndJoinAcrossWords) {
    using Spans = std::vector<std::pair<int, int>>;
    const struct {
        const char* what;
        int width, band;
        std::vector<std::pair<int, int>> marks;
        Spans want;
    } cases[] = {
        {"one unit", 100, 1, {{5, 6}}, {{5, 6}}},
        {"nothing", 100, 1, {{7, 7}}, {}},
        {"neighbours join", 100, 1, {{5, 6}, {6, 9}}, {{5, 9}}},
        {"a gap stays", 100, 1, {{5, 6}, {7, 9}}, {{5, 6}, {7, 9}}},
        {"across a word", 200, 1, {{60, 70}}, {{60, 70}}},
        {"word edge to word edge", 200, 1, {{0, 64}, {64, 128}}, {{0, 128}}},
        {"the last unit", 130, 1, {{129, 130}}, {{129, 130}}},
        {"clipped", 50, 1, {{-3, 2}, {48, 60}}, {{0, 2}, {48, 50}}},
        {"bands of 8", 640, 8, {{9, 10}, {30, 33}}, {{8, 16}, {24, 40}}},
        {"a short last band", 20, 8, {{17, 18}}, {{16, 20}}},
        {"band rounded up", 64, 6, {{1, 2}}, {{0, 8}}},
    };
    for (const auto& k : cases) {
        ChangedBands b;
        b.reset(k.width, 3, k.band);
        for (const auto& [first, end] : k.marks) b.mark(1, first, end);
        EXPECT_EQ(spans(b, 1), k.want) << k.what;
        EXPECT_EQ(spans(b, 0), Spans{}) << k.what;
        b.clear();
        EXPECT_EQ(spans(b, 1), Spans{}) << k.what;
        b.mark_all();
        EXPECT_EQ(spans(b, 2), (Spans{{0, k.width}})) << k.what;
    }
}

// Whatever changes between two frames, the changes cover it: a changed pixel
// never goes unmarked.
TEST(FramebufferDiff, EveryChangedPixelIsMarked) {
    const int w = 640, h = 200;
    std::mt19937 rng(5);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 0);
    frontends::FramebufferDiff diff;
    diff.reset(px.data(), w, h);
    ChangedBands changes;
    for (int frame = 0; frame < 50; ++frame) {
        std::vector<bool> changed(px.size(), false);
        const int n = static_cast<int>(rng() % 60);
        for (int k = 0; k < n; ++k) {
            const std::size_t i = rng() % px.size();
            const auto v = static_cast<std::uint8_t>(rng() % 16);
            if (px[i] != v) changed[i] = true;
            px[i] = v;
        }
        diff.take(px.data(), w, h, changes);
        ASSERT_EQ(changes.width(), w);
        for (int y = 0; y < h; ++y) {
            std::vector<bool> marked(static_cast<std::size_t>(w), false);
            changes.for_each_span(changes.row(y), [&](int first, int end) {
                for (int x = first; x < end; ++x) marked[static_cast<std::size_t>(x)] = true;
            });
            bool row_changed = false;
            for (int x = 0; x < w; ++x) {
                const bool c = changed[static_cast<std::size_t>(y) * w + x];
                row_changed = row_changed || c;
                ASSERT_TRUE(!c || marked[static_cast<std::size_t>(x)]) << x << "," << y << " frame " << frame;
            }
            // A row left alone is not marked at all.
            if (!row_changed) { ASSERT_FALSE(changes.any(changes.row(y))) << y; }
        }
    }
    // Nothing changed since: nothing marked.
    diff.take(px.data(), w, h, changes);
    for (int y = 0; y < h; ++y) EXPECT_FALSE(changes.any(changes.row(y))) << y;
    // Another size: everything.
    std::vector<std::uint8_t> other(640 * 350, 1);
    diff.take(other.data(), 640, 350, changes);
    for (int y = 0; y < 350; ++y) EXPECT_EQ(spans(changes, y), (std::vector<std::pair<int, int>>{{0, 640}})) << y;
}

// Exact marks: from the first to the last changed pixel of each word, no more.
TEST(FramebufferDiff, ExactMarksTheChangedPixelsOfAWord) {
    const int w = 37, h = 2;  // a word and a few pixels past the last whole one
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 0);
    frontends::FramebufferDiff diff;
    diff.reset(px.data(), w, h);
    px[3] = 1;
    px[5] = 2;
    px[w + 35] = 4;
    ChangedBands changes;
    diff.take(px.data(), w, h, changes, true);
    EXPECT_EQ(spans(changes, 0), (std::vector<std::pair<int, int>>{{3, 6}}));
    EXPECT_EQ(spans(changes, 1), (std::vector<std::pair<int, int>>{{35, 36}}));
}

// Comparing only where the adapter's record says lines were drawn, along each
// thin line's diagonal, marks exactly what comparing everything does: lines over
// lines of the same colour, lines off the screen (whose pixels run along the
// diagonal of what is left), steep, shallow and nearly flat ones, thick ones,
// styled ones and frames with nothing drawn.
TEST(FramebufferDiff, WithinTheRecordedAreasMarksWhatTheWholeDiffMarks) {
    pc::GraphicsAdapter g;
    g.set_mode(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    pc::DrawingState st;
    pc::ChangeMark mark = g.change_mark();
    frontends::FramebufferDiff whole, within;
    whole.reset(g.pixels(), g.width(), g.height());
    within.reset(g.pixels(), g.width(), g.height());
    std::mt19937 rng(3);
    const auto coord = [&](int n) { return static_cast<int>(rng() % (n + 200)) - 100; };
    frontends::ChangedBands a, b;
    for (int frame = 0; frame < 400; ++frame) {
        const int lines = frame % 7 == 3 ? 0 : 1 + static_cast<int>(rng() % 12);
        for (int l = 0; l < lines; ++l) {
            st.set_color(static_cast<int>(rng() % (frame < 40 ? 3 : 16)));  // often the colour already there
            const unsigned kind = rng() % 8;
            st.set_line_style(kind == 1 ? 1 : 0, 0xF0F0, kind == 0 ? 3 : 1);
            const int x1 = coord(g.width()), y1 = coord(g.height());
            if (kind == 2) {
                // Nearly flat or nearly upright, far off the screen at one end.
                const int far = static_cast<int>(rng() % 5000) - 2500, near = static_cast<int>(rng() % 7) - 3;
                if (rng() % 2)
                    pc::draw_line(g, st, x1, y1, x1 + far, y1 + near);
                else
                    pc::draw_line(g, st, x1, y1, x1 + near, y1 + far);
            } else {
                pc::draw_line(g, st, x1, y1, coord(g.width()), coord(g.height()));
            }
        }
        const pc::Changes drawn = g.take_changes(mark);
        ASSERT_FALSE(drawn.everything);
        ASSERT_EQ(drawn.areas.size(), drawn.shapes.size());
        whole.take(g.pixels(), g.width(), g.height(), a, true);
        within.take_within(g.pixels(), g.width(), g.height(), drawn.areas, drawn.shapes, b);
        for (int y = 0; y < g.height(); ++y)
            for (int i = 0; i < a.words(); ++i)
                ASSERT_EQ(a.row(y)[i], b.row(y)[i]) << "frame " << frame << " row " << y;
    }
}

TEST(ChangedAreas, CoverEveryMarkWithinTheLimit) {
    using frontends::Area;
    const struct {
        const char* what;
        int most;
        std::vector<std::pair<int, int>> dots;  // x, y of marked units
        std::size_t want;                       // rectangles
    } cases[] = {
        {"nothing", 64, {}, 0},
        {"one unit", 64, {{10, 10}}, 1},
        {"a vertical line, one rectangle", 64, {{5, 0}, {5, 1}, {5, 2}, {5, 30}, {5, 31}}, 2},
        {"neighbours in a row join", 64, {{10, 3}, {12, 3}}, 1},
        {"far apart in a row stay apart", 64, {{10, 3}, {90, 3}}, 2},
        {"past the limit, one box", 1, {{10, 3}, {90, 3}, {50, 60}}, 1},
    };
    for (const auto& k : cases) {
        ChangedBands b;
        b.reset(100, 64, 1);
        for (const auto& [x, y] : k.dots) b.mark(y, x, x + 1);
        const std::vector<Area> areas = frontends::changed_areas(b, k.most, 4, 4);
        EXPECT_EQ(areas.size(), k.want) << k.what;
        for (const auto& [x, y] : k.dots) {
            bool covered = false;
            for (const Area& a : areas) covered = covered || (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h);
            EXPECT_TRUE(covered) << k.what << ": " << x << "," << y;
        }
    }
}

// A diagonal line is a chain of small rectangles, not the box around it.
TEST(ChangedAreas, DiagonalLineCostsLittleMoreThanItsPixels) {
    ChangedBands b;
    b.reset(640, 480, 1);
    for (int i = 0; i < 480; ++i) b.mark(i, i, i + 1);
    long area = 0;
    for (const frontends::Area& a : frontends::changed_areas(b, 256, 4, 4)) area += static_cast<long>(a.w) * a.h;
    EXPECT_GE(area, 480);
    EXPECT_LE(area, 480 * 8);
}

}  // namespace
