/*
 * Draws polygons with fill_poly on a fresh adapter and reads the pixels back. The HelpFrame tests
 * share one framed rectangle, drawn by draw() in a mode that each test picks, and look at its
 * outline, its interior and its clipping. The FillPoly tests cover gaps, closing, the empty
 * pattern and shapes larger than the screen.
 */
#include <gtest/gtest.h>

#include "modes.hpp"
#include "pixels.hpp"

namespace {

// The help window's frame: a rectangle one pixel inside the area 327,56..623,296.
const int frame[10] = {328, 57, 622, 57, 622, 295, 328, 295, 328, 57};

class HelpFrame : public ::testing::Test {
protected:
    void draw(const pc::VideoMode& mode) {
        g.set_mode(mode);
        s.set_color(14);
        s.set_line_style(0, 0, 3);
        s.set_fill_style(1, 1);
        // The points are x, y pairs, so the 10 numbers are 5 points, the last repeating the first.
        written = pc::fill_poly(g, s, 5, frame);
    }
    bool in_area(int x, int y) const { return x >= 327 && x <= 623 && y >= 56 && y <= 296; }
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    long written = 0;
};

TEST_F(HelpFrame, ThickOutlineAroundSolidInterior) {
    draw(gfx_test::vga_640x480());
    // The outline is three pixels thick and centred on its line, so the left edge at 328 covers
    // 327..329 and the fill shows from 330 on.
    for (int y = 59; y <= 293; ++y)
        for (int x = 330; x <= 620; ++x) ASSERT_EQ(1, g.pixel(x, y)) << x << "," << y;
    // This loop and the next leave out the four outermost corner pixels, such as 327,56.
    for (int x = 328; x <= 622; ++x) {
        for (int y : {56, 57, 58, 294, 295, 296}) ASSERT_EQ(14, g.pixel(x, y)) << x << "," << y;
    }
    for (int y = 57; y <= 295; ++y) {
        for (int x : {327, 328, 329, 621, 622, 623}) ASSERT_EQ(14, g.pixel(x, y)) << x << "," << y;
    }
}

TEST_F(HelpFrame, NothingOutsideTheWindowArea) {
    draw(gfx_test::vga_640x480());
    for (const auto& [x, y] : gfx_test::lit_pixels(g)) ASSERT_TRUE(in_area(x, y)) << x << "," << y;
    EXPECT_GT(written, 0);
}

TEST_F(HelpFrame, ClippedAtTheBottomOfA200RowScreen) {
    draw(gfx_test::ega_640x200());
    for (int x = 330; x <= 620; ++x) {
        EXPECT_EQ(14, g.pixel(x, 58));
        // The bottom edge lies at rows 294..296, off this screen, so the last row must show fill
        // and not an outline drawn along the cut.
        EXPECT_EQ(1, g.pixel(x, 199));
    }
    for (int y = 57; y <= 199; ++y) EXPECT_EQ(14, g.pixel(327, y));
}

// Fill and thin outline together leave no gap inside the shape on any row.
TEST(FillPoly, NoHolesBetweenFillAndOutline) {
    const int shapes[][8] = {
        {100, 100, 300, 140, 160, 400, 100, 100},  // triangle, closed by repeating the first point
        {320, 10, 630, 240, 320, 470, 10, 240},    // diamond, closed implicitly
    };
    for (const auto& pts : shapes) {
        pc::GraphicsAdapter g;
        pc::DrawingState s;
        g.set_mode(gfx_test::vga_640x480());
        s.set_fill_style(1, 2);
        pc::fill_poly(g, s, 4, pts);
        // Each row is scanned for its first and last lit pixel, and all between must be lit. This
        // works because both shapes are convex and so have one span per row; a row with nothing
        // lit keeps first at -1 and is skipped.
        for (int y = 0; y < g.height(); ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < g.width(); ++x)
                if (g.pixel(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                }
            for (int x = first; first >= 0 && x <= last; ++x) ASSERT_NE(0, g.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(FillPoly, OutlineClosesTheLastPointToTheFirst) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_fill_style(1, 0);  // interior in colour 0, so only the outline shows
    const int open_square[8] = {10, 10, 20, 10, 20, 20, 10, 20};
    pc::fill_poly(g, s, 4, open_square);
    // The left edge is the side that the four points leave out, from 10,20 back to 10,10. Its
    // colour is 15 because no set_color call changes the state's initial one.
    for (int y = 10; y <= 20; ++y) EXPECT_EQ(15, g.pixel(10, y)) << y;
}

TEST(FillPoly, EmptyPatternFillsWithBackground) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_color(3);
    pc::draw_line(g, s, 0, 15, 639, 15);  // something under the polygon
    // Pattern 0 paints colour 0 and ignores the 9. The line at row 15 is therefore wiped inside
    // the square, yet still there at x 25.
    s.set_fill_style(0, 9);
    const int square[10] = {10, 10, 20, 10, 20, 20, 10, 20, 10, 10};
    pc::fill_poly(g, s, 5, square);
    EXPECT_EQ(0, g.pixel(15, 15));
    EXPECT_EQ(3, g.pixel(10, 12));  // outline in the current colour
    EXPECT_EQ(3, g.pixel(25, 15));
}

TEST(FillPoly, LargerThanTheScreenFillsItAll) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::ega_640x200());
    s.set_fill_style(1, 5);
    // Each coordinate fits in 16 signed bits, but the width of 60000 does not. The outline is
    // wholly off the screen, so the count returned is the fill alone, 640 * 200 = 128000.
    const int huge[10] = {-30000, -30000, 30000, -30000, 30000, 30000, -30000, 30000, -30000, -30000};
    EXPECT_EQ(640L * 200, pc::fill_poly(g, s, 5, huge));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(5, g.pixel(x, y));
}

}  // namespace
