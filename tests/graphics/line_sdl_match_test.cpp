// Thin solid lines pick the same pixels as SDL 2's software renderer
// (SDL_RenderDrawLine), ties and direction included. The expected pixels were
// rendered by SDL 2.26 itself.
#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"
#include "modes.hpp"
#include "pixels.hpp"

namespace {

struct Case {
    int x1, y1, x2, y2;
    const char* pixels;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.x1 << "," << c.y1 << "->" << c.x2 << "," << c.y2; }

std::string line_name(const Case& c) {
    return std::to_string(c.x1) + "_" + std::to_string(c.y1) + "_to_" + std::to_string(c.x2) + "_" +
           std::to_string(c.y2);
}

const Case cases[] = {
    // single point, horizontal and vertical both ways
    {10, 10, 10, 10, "10,10"},
    {10, 10, 14, 10, "10,10 11,10 12,10 13,10 14,10"},
    {14, 10, 10, 10, "10,10 11,10 12,10 13,10 14,10"},
    {10, 10, 10, 13, "10,10 10,11 10,12 10,13"},
    {10, 13, 10, 10, "10,10 10,11 10,12 10,13"},
    // diagonals
    {10, 10, 13, 13, "10,10 11,11 12,12 13,13"},
    {13, 13, 10, 10, "10,10 11,11 12,12 13,13"},
    {13, 10, 10, 13, "13,10 12,11 11,12 10,13"},
    // ties (slope 1/2): the minor step is taken at the tie, counted from the first end
    {10, 10, 14, 12, "10,10 11,11 12,11 13,12 14,12"},
    {14, 12, 10, 10, "10,10 11,10 12,11 13,11 14,12"},
    {10, 10, 12, 14, "10,10 11,11 11,12 12,13 12,14"},
    {12, 14, 10, 10, "10,10 10,11 11,12 11,13 12,14"},
    {10, 10, 16, 13, "10,10 11,11 12,11 13,12 14,12 15,13 16,13"},
    {16, 13, 10, 10, "10,10 11,10 12,11 13,11 14,12 15,12 16,13"},
    // the other octants
    {10, 10, 14, 8, "13,8 14,8 11,9 12,9 10,10"},
    {14, 8, 10, 10, "14,8 12,9 13,9 10,10 11,10"},
    {10, 10, 6, 12, "10,10 8,11 9,11 6,12 7,12"},
    {6, 12, 10, 10, "9,10 10,10 7,11 8,11 6,12"},
    {10, 10, 8, 6, "8,6 8,7 9,8 9,9 10,10"},
    {8, 6, 10, 10, "8,6 9,7 9,8 10,9 10,10"},
    {10, 10, 5, 9, "5,9 6,9 7,9 8,10 9,10 10,10"},
    {10, 10, 9, 15, "10,10 10,11 10,12 9,13 9,14 9,15"},
    // shallow and steep without ties
    {10, 10, 13, 11, "10,10 11,10 12,11 13,11"},
    {13, 11, 10, 10, "10,10 11,10 12,11 13,11"},
    {10, 10, 11, 13, "10,10 10,11 11,12 11,13"},
    {11, 13, 10, 10, "10,10 10,11 11,12 11,13"},
};

class LineMatchesSdl : public ::testing::TestWithParam<Case> {};

TEST_P(LineMatchesSdl, SamePixels) {
    const Case& c = GetParam();
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::sized(gfx_test::vga_640x480(), 32, 32));
    const long written = pc::draw_line(g, s, c.x1, c.y1, c.x2, c.y2);
    const gfx_test::PixelSet want = gfx_test::parse_pixels(c.pixels);
    const gfx_test::PixelSet got = gfx_test::lit_pixels(g);
    EXPECT_EQ(want, got) << "got " << gfx_test::show(got);
    EXPECT_EQ(static_cast<long>(want.size()), written);
    // Both ends are drawn.
    EXPECT_EQ(15, g.pixel(c.x1, c.y1));
    EXPECT_EQ(15, g.pixel(c.x2, c.y2));
}

INSTANTIATE_TEST_SUITE_P(Segments, LineMatchesSdl, ::testing::ValuesIn(cases), case_name::by(line_name));

}  // namespace
