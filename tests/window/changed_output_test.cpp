// The output pixels a window scales again for the marked source pixels: every one
// that reads a mark, none twice, in few rectangles where the marks are blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/window/changed_output.hpp"
#include "frontends/window/sharp_bilinear.hpp"

namespace {

using picture::Rect;

// The ranges are half open: x + w and y + h are the first column and row outside the block.
struct Block {
    int x, y, w, h;  // source pixels
};

// Each case is checked against a plain map of marked pixels, built beside the real marks. Every
// output pixel is then looked up through the scaler's own taps, so the expected coverage does not
// depend on how the rectangles were found.
TEST(ChangedOutput, CoversWhatReadsTheMarksOnceAndJoinsBlocksDown) {
    const struct {
        const char* what;
        int src_w, src_h, out_w, out_h, band;
        std::vector<Block> marks;
        // An upper bound, so fewer rectangles also pass. The four blocks around the panel leave
        // columns 144 to 575 of rows 64 to 263 unmarked, and may take four.
        std::size_t most_rects;
    } cases[] = {
        {"a text screen's block of cells", 720, 400, 1920, 1440, 8, {{72, 32, 360, 96}}, 1},
        {"the whole text screen", 720, 400, 1920, 1440, 8, {{0, 0, 720, 400}}, 1},
        {"around a panel",
         720,
         400,
         1920,
         1440,
         8,
         {{0, 0, 720, 64}, {0, 64, 144, 200}, {576, 64, 144, 200}, {0, 264, 720, 136}},
         4},
        {"a vertical line at 4K", 640, 480, 2880, 2160, 1, {{300, 10, 1, 400}}, 1},
        {"blocks shrunk", 640, 480, 500, 375, 1, {{10, 10, 100, 100}, {400, 300, 50, 50}}, 2},
        {"single pixels", 640, 480, 1366, 768, 1, {{5, 5, 1, 1}, {600, 5, 1, 1}, {320, 470, 1, 1}}, 3},
    };
    for (const auto& k : cases) {
        window::Scaler s;
        s.set(k.src_w, k.src_h, k.out_w, k.out_h);
        frontends::ChangedBands marks;
        marks.reset(k.src_w, k.src_h, k.band);
        std::vector<std::uint8_t> marked(static_cast<std::size_t>(k.src_w) * k.src_h, 0);
        for (const Block& b : k.marks)
            for (int y = b.y; y < b.y + b.h; ++y) {
                // The end column is exclusive, matching the loop that fills the reference map
                // below.
                marks.mark(y, b.x, b.x + b.w);
                for (int x = b.x; x < b.x + b.w; ++x) marked[static_cast<std::size_t>(y) * k.src_w + x] = 1;
            }
        std::vector<Rect> out;
        window::ChangedOutput().find(s, marks, 16, out);
        EXPECT_LE(out.size(), k.most_rects) << k.what;

        // Counts how many rectangles hold each output pixel, which exposes overlaps as well as
        // gaps.
        std::vector<int> covered(static_cast<std::size_t>(k.out_w) * k.out_h, 0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const Rect& r = out[i];
            // Must stop the test on failure, because the loops below use these bounds to index the
            // counts.
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= k.out_w && r.y + r.h <= k.out_h) << k.what;
            if (i > 0) { EXPECT_GE(r.y, out[i - 1].y) << k.what << ": in order of first rows"; }
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++covered[static_cast<std::size_t>(y) * k.out_w + x];
        }
        for (int y = 0; y < k.out_h; ++y)
            for (int x = 0; x < k.out_w; ++x) {
                // A tap names the two source positions, i0 and i1, that an output column or row is
                // blended from.
                const window::Tap tx = s.xs[static_cast<std::size_t>(x)], ty = s.ys[static_cast<std::size_t>(y)];
                const auto at = [&](int r, int c) { return marked[static_cast<std::size_t>(r) * k.src_w + c] != 0; };
                // A pixel blends up to four source pixels, the pairs of two rows and two columns,
                // so a mark on any one of them means it must be scaled again.
                const bool reads = at(ty.i0, tx.i0) || at(ty.i0, tx.i1) || at(ty.i1, tx.i0) || at(ty.i1, tx.i1);
                const int n = covered[static_cast<std::size_t>(y) * k.out_w + x];
                // The limit of one holds for every pixel, but a pixel that reads no mark may still
                // be covered once: rectangles may be somewhat larger than needed.
                ASSERT_LE(n, 1) << k.what << ": scaled twice at " << x << "," << y;
                if (reads) { ASSERT_EQ(n, 1) << k.what << ": missed at " << x << "," << y; }
            }
    }
}

}  // namespace
