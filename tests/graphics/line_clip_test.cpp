// Clipping keeps exactly the on-screen pixels of the unclipped line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "case_name.hpp"
#include "modes.hpp"
#include "pixels.hpp"
#include "platform/library/graphics/line_raster.hpp"

namespace {

using gfx_test::PixelSet;

// The whole segment walked pixel by pixel, then cut to the screen.
PixelSet reference_line(int x1, int y1, int x2, int y2, int width, int height) {
    PixelSet s;
    // Widening to long long before subtracting keeps the difference of two far ends from
    // overflowing int.
    const long long dx = std::llabs(static_cast<long long>(x2) - x1), dy = std::llabs(static_cast<long long>(y2) - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    long long x = x1, y = y1;
    const bool x_major = dx >= dy;
    const long long major = x_major ? dx : dy, minor = x_major ? dy : dx;
    // d decides when the minor axis moves: at zero or above, a tie included. From 0,0 to 4,2 it
    // starts at 2*2-4 = 0, so y steps at once and the pixels are 0,0 1,1 2,1 3,2 4,2.
    long long d = 2 * minor - major;
    for (long long i = 0; i <= major; ++i) {
        // Pixels off the screen are left out but still walked, so the later steps fall where they
        // do on the whole line.
        if (x >= 0 && y >= 0 && x < width && y < height) s.insert({static_cast<int>(x), static_cast<int>(y)});
        if (d >= 0) {
            d += 2 * (minor - major);
            if (x_major)
                y += sy;
            else
                x += sx;
        } else {
            d += 2 * minor;
        }
        if (x_major)
            x += sx;
        else
            y += sy;
    }
    return s;
}

struct Segment {
    const char* what;
    int x1, y1, x2, y2;
};

void PrintTo(const Segment& s, std::ostream* os) { *os << s.what; }

// 640,480 is one past the last pixel in both directions, while 639,479 is the last one, so the two
// single points test the bounds from either side.
const Segment edge_cases[] = {
    {"crosses left edge", -50, 100, 60, 130},
    {"crosses right edge", 600, 20, 700, 90},
    {"crosses top edge", 300, -40, 310, 60},
    {"crosses bottom edge", 100, 440, 140, 530},
    {"crosses two edges", -30, 400, 100, 520},
    {"corner to corner through the screen", -100, -100, 739, 579},
    {"steep across whole screen", 320, -500, 330, 1000},
    {"shallow across whole screen", -500, 200, 1200, 210},
    {"starts off screen, ends on it, right to left", 900, 300, 630, 250},
    {"fully left", -80, 10, -1, 300},
    {"fully right", 640, 10, 700, 470},
    {"fully above", 10, -5, 600, -1},
    {"fully below", 10, 480, 600, 1000},
    {"misses the corner", -10, 5, 5, -10},
    {"grazes the corner", -10, 10, 10, -10},
    {"horizontal off screen below", -10, 480, 700, 480},
    {"horizontal on last row", -10, 479, 700, 479},
    {"vertical on last column", 639, -9, 639, 800},
    {"huge coordinates", -32768, -32768, 32767, 32767},
    {"huge, nearly horizontal", -32768, 230, 32767, 250},
    {"huge, nearly vertical", 100, 32767, 110, -32768},
    {"huge, entirely off screen", -32768, 32767, 32767, 32000},
    {"too long for the fixed-point walk", -3000000, 100, 3000000, 130},
    {"too long for the fixed-point walk, steep", 200, 3000000, 260, -3000000},
    {"single point off screen", 640, 480, 640, 480},
    {"single point on corner", 639, 479, 639, 479},
};

// The instances of the TEST_P run under the suite name Edges/LineClip, so the plain TESTs named
// LineClip below do not clash with this fixture.
class LineClip : public ::testing::TestWithParam<Segment> {};

TEST_P(LineClip, KeepsTheUnclippedLinesPixels) {
    const Segment& s = GetParam();
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::vga_640x480());
    const long written = pc::draw_line(g, pc::DrawingState{}, s.x1, s.y1, s.x2, s.y2);
    const PixelSet want = reference_line(s.x1, s.y1, s.x2, s.y2, 640, 480);
    EXPECT_EQ(want, gfx_test::lit_pixels(g));
    // written has to equal the number of distinct pixels, so a pixel counted twice or counted
    // while off the screen fails here.
    EXPECT_EQ(static_cast<long>(want.size()), written);
}

INSTANTIATE_TEST_SUITE_P(Edges, LineClip, ::testing::ValuesIn(edge_cases), case_name::by(&Segment::what));

TEST(LineClip, RandomSegmentsAroundAScreen) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> coord(-300, 1000);
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    for (int n = 0; n < 2000; ++n) {
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        // Setting the mode again empties the screen, so lit_pixels sees this segment alone.
        g.set_mode(gfx_test::ega_640x350());
        const long written = pc::draw_line(g, s, x1, y1, x2, y2);
        const PixelSet want = reference_line(x1, y1, x2, y2, 640, 350);
        ASSERT_EQ(want, gfx_test::lit_pixels(g)) << x1 << "," << y1 << " -> " << x2 << "," << y2;
        ASSERT_EQ(static_cast<long>(want.size()), written);
    }
}

TEST(LineClip, RefusesCoordinatesBeyondTheLimit) {
    const int far = pc::line_coordinate_limit + 1;
    // Beyond the limit the count is 0 although the line crosses the screen; exactly at the limit
    // it is still clipped, to columns 0 to 100, or 101 pixels.
    EXPECT_EQ(0, pc::clip_line(-far, 10, 100, 10, 640, 480).count);
    EXPECT_EQ(101, pc::clip_line(-pc::line_coordinate_limit, 10, 100, 10, 640, 480).count);
}

TEST(LineClip, ClippedWalkStartsWhereTheWholeWalkWouldBe) {
    // Entering from the left at x = 0 after 50 steps of a 1-in-4 slope.
    const pc::LineWalk w = pc::clip_line(-50, 0, 150, 50, 640, 480);
    EXPECT_TRUE(w.x_major);
    EXPECT_EQ(50, w.first_index);
    EXPECT_EQ(0, w.x);
    // 50 steps at 1 in 4 give 12.5 rows, a tie, and the walk takes the step at a tie, so this is
    // row 13.
    EXPECT_EQ(pc::minor_offset(50, 200, 50), w.y);
    // Columns 0 to 150 remain, both included.
    EXPECT_EQ(151, w.count);
}

}  // namespace
