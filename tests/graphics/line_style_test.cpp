/*
 * Checks the pixels draw_line sets for patterned and three-pixel-thick lines, and the drawing
 * state around them. Most tests set up an adapter and a drawing state, choose a style, draw, and
 * turn the screen into strings of # and . or into sets of pixels to compare. The pattern belongs
 * to the walk along the line's main axis, which the steep, clipped and reversed lines check from
 * different sides. One test goes through a whole machine and its library calls instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "case_name.hpp"
#include "modes.hpp"
#include "pixels.hpp"
#include "platform/library/services.hpp"
#include "platform/machine/machine.hpp"

namespace {

// The lit pixels along row y from x = from to x = to, as '#' and '.'.
std::string row_marks(const pc::GraphicsAdapter& g, int y, int from, int to) {
    std::string s;
    for (int x = from; x <= to; ++x) s += g.pixel(x, y) ? '#' : '.';
    return s;
}

struct StyleCase {
    const char* name;
    int style;
    // Counts for style 4 alone; the last case in the table passes 0 with style 1 and still expects
    // dots.
    unsigned pattern;
    const char* first_32;  // pixels 0..31 of a line drawn from x = 0
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

// The pattern has 16 bits, highest first, and repeats: 0x8001 lights pixels 0 and 15, then 16 and
// 31.
const StyleCase styles[] = {
    {"solid", 0, 0, "################################"},
    {"dotted", 1, 0, "##..##..##..##..##..##..##..##.."},
    {"centre", 2, 0, "######...####...######...####..."},
    {"dashed", 3, 0, "#####...#####...#####...#####..."},
    {"user", 4, 0x8001, "#..............##..............#"},
    {"user, empty", 4, 0x0000, "................................"},
    {"user pattern ignored for predefined styles", 1, 0x0000, "##..##..##..##..##..##..##..##.."},
};

class LineStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(LineStyle, PatternAlongAShallowLine) {
    const StyleCase& c = GetParam();
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_line_style(c.style, c.pattern, 1);
    const long written = pc::draw_line(g, s, 0, 5, 31, 5);
    EXPECT_EQ(c.first_32, row_marks(g, 5, 0, 31));
    EXPECT_EQ(static_cast<long>(std::count(c.first_32, c.first_32 + 32, '#')), written);
}

TEST_P(LineStyle, PatternFollowsTheMainAxisOfASteepLine) {
    const StyleCase& c = GetParam();
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_line_style(c.style, c.pattern, 1);
    pc::draw_line(g, s, 100, 0, 110, 31);  // y-major: one pattern bit per row
    std::string marks;
    for (int y = 0; y <= 31; ++y) {
        bool lit = false;
        // The line stays within columns 100 to 110, so one lit pixel between 95 and 115 marks the
        // row's pattern bit as on.
        for (int x = 95; x <= 115; ++x) lit = lit || g.pixel(x, y);
        marks += lit ? '#' : '.';
    }
    EXPECT_EQ(c.first_32, marks);
}

INSTANTIATE_TEST_SUITE_P(Styles, LineStyle, ::testing::ValuesIn(styles), case_name::by(&StyleCase::name));

TEST(LineStyleClipping, ClippedPixelsStillAdvanceThePattern) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_line_style(3, 0, 1);          // dashed, F8F8: 5 on, 3 off
    pc::draw_line(g, s, -3, 7, 28, 7);  // pixel at x has pattern bit x + 3
    // x = 0 has bit 3, so two pixels of the first dash are left, then 3 off. x = 26 to 28 have
    // bits 29 to 31, which are off, and x = 29 is past the end.
    EXPECT_EQ("##...#####...#####...#####....", row_marks(g, 7, 0, 29));
}

TEST(LineStyleClipping, PatternStartsAtTheFirstEndGiven) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_line_style(4, 0xC000, 1);  // only the first two pixels of each 16
    pc::draw_line(g, s, 15, 3, 0, 3);
    // The line runs from right to left, so bits 0 and 1 fall on x = 15 and 14.
    EXPECT_EQ(std::string(14, '.') + "##", row_marks(g, 3, 0, 15));
}

TEST(LineStyleClipping, PatternRestartsAtEachLine) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_line_style(4, 0xA000, 1);  // pixels 0 and 2
    pc::draw_line(g, s, 0, 0, 4, 0);
    // If the pattern carried on from the first line, this one would use bits 5 to 9 of 0xA000,
    // which are zero, and stay dark.
    pc::draw_line(g, s, 5, 0, 9, 0);
    EXPECT_EQ("#.#..#.#..", row_marks(g, 0, 0, 9));
}

// Thick lines are the thin line three times, offset across the main axis.
struct ThickCase {
    const char* what;
    int x1, y1, x2, y2;
    int ox, oy;  // offset direction of the outer copies
};

void PrintTo(const ThickCase& c, std::ostream* os) { *os << c.what; }

const ThickCase thick_cases[] = {
    {"horizontal", 10, 10, 30, 10, 0, 1},
    {"shallow", 10, 10, 30, 17, 0, 1},
    {"diagonal counts as x-major", 10, 10, 30, 30, 0, 1},
    {"steep", 10, 10, 17, 30, 1, 0},
    {"vertical", 10, 30, 10, 10, 1, 0},
    {"single point", 20, 20, 20, 20, 0, 1},
};

class ThickLine : public ::testing::TestWithParam<ThickCase> {};

TEST_P(ThickLine, ThreeParallelCopies) {
    const ThickCase& c = GetParam();
    pc::GraphicsAdapter thin;
    pc::DrawingState thin_s;
    thin.set_mode(gfx_test::vga_640x480());
    // ox and oy shift the copies by one pixel across the main axis; the vertical case gives
    // columns 9, 10 and 11.
    for (int o = -1; o <= 1; ++o)
        pc::draw_line(thin, thin_s, c.x1 + o * c.ox, c.y1 + o * c.oy, c.x2 + o * c.ox, c.y2 + o * c.oy);

    pc::GraphicsAdapter thick;
    pc::DrawingState thick_s;
    thick.set_mode(gfx_test::vga_640x480());
    thick_s.set_line_style(0, 0, 3);
    const long written = pc::draw_line(thick, thick_s, c.x1, c.y1, c.x2, c.y2);
    const auto pixels = gfx_test::lit_pixels(thick);
    EXPECT_EQ(gfx_test::lit_pixels(thin), pixels);
    // The three copies do not overlap, so the number of distinct pixels equals the number written.
    EXPECT_EQ(static_cast<long>(pixels.size()), written);
}

INSTANTIATE_TEST_SUITE_P(Directions, ThickLine, ::testing::ValuesIn(thick_cases), case_name::by(&ThickCase::what));

TEST(ThickLineClipping, OuterCopyOffTheScreenIsDropped) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_line_style(0, 0, 3);
    // The copies lie on rows -1, 0 and 1, and the one on row -1 is lost.
    EXPECT_EQ(2 * 640, pc::draw_line(g, s, 0, 0, 639, 0));
    EXPECT_EQ("##", std::string(1, g.pixel(5, 0) ? '#' : '.') + (g.pixel(5, 1) ? '#' : '.'));
}

TEST(ThickLineClipping, OtherThicknessesDrawThin) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_line_style(0, 0, 2);
    EXPECT_EQ(11, pc::draw_line(g, s, 0, 5, 10, 5));
}

TEST(LineState, ModeSetRestoresSolidThinLinesInColour15) {
    pc::Machine m(pc::Settings{});
    int colour = -1;
    m.run(
        [&] {
            int driver = 0, mode = 0;
            pc::initgraph(&driver, &mode, "");
            pc::setcolor(4);
            pc::setlinestyle(1, 0, 3);
            // The mode set comes after the colour, pattern and thickness were changed, so the
            // checks below see whether it resets them.
            pc::setgraphmode(2);
            colour = pc::getcolor();
            pc::line(0, 0, 4, 0);
        },
        nullptr);
    EXPECT_EQ(15, colour);
    EXPECT_EQ("#####", row_marks(m.graphics(), 0, 0, 4));
    // An empty row 1 shows that the thickness is back to one, as a thick line on row 0 would also
    // light it.
    EXPECT_EQ(".....", row_marks(m.graphics(), 1, 0, 4));
}

TEST(LineState, EveryDrawingBumpsThePixelGeneration) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    const auto before = g.pixel_generation();
    pc::draw_line(g, s, 0, 0, 5, 5);
    EXPECT_GT(g.pixel_generation(), before);
}

}  // namespace
