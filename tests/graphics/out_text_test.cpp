/*
 * Draws text with the 8x8 font and compares the lit pixels with glyphs built directly from the
 * font table. The tests set justification, size and colour on a DrawingState before calling
 * out_text, which turns the given point into the top-left corner of the text. Expected corners are
 * written out as numbers, so they do not depend on the placement code under test. The count
 * returned by out_text is compared with the number of visible glyph pixels, both over a filled
 * background and at the screen edges.
 */
#include <gtest/gtest.h>

#include "modes.hpp"
#include "pixels.hpp"
#include "platform/video/fonts/fonts.hpp"

namespace {

// The 8x8 glyph of `ch` drawn with its top-left corner at (left, top), scaled.
gfx_test::PixelSet glyph_pixels(unsigned char ch, int left, int top, int size = 1) {
    gfx_test::PixelSet s;
    // Walks the scaled cell and divides back to find the source bit, the highest bit being the
    // leftmost column. At size 2, r = 5 and c = 3 map to font row 2 and mask 0x40.
    for (int r = 0; r < 8 * size; ++r)
        for (int c = 0; c < 8 * size; ++c)
            if (pc::font8x8[8 * ch + r / size] & (0x80 >> (c / size))) s.insert({left + c, top + r});
    return s;
}

struct JustifyCase {
    int horiz, vert;
    int left, top;  // where "x" drawn at (475, 80) lands
};

void PrintTo(const JustifyCase& c, std::ostream* os) { *os << "justify " << c.horiz << "," << c.vert; }

// Centring moves the 8-pixel glyph back by 4, and right or bottom moves it back by 8. The last two
// cases mix settings, so each axis is checked apart from the other.
const JustifyCase justify_cases[] = {
    {0, 2, 475, 80},  // left, top: the defaults
    {1, 1, 471, 76},  // centred on the point
    {2, 0, 467, 72},  // right, bottom: the text ends just before the point
    {0, 1, 475, 76}, {1, 2, 471, 80},
};

class TextJustify : public ::testing::TestWithParam<JustifyCase> {};

TEST_P(TextJustify, PlacesTheGlyph) {
    const JustifyCase& c = GetParam();
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_text_justify(c.horiz, c.vert);
    pc::out_text(g, s, 475, 80, "x");
    EXPECT_EQ(glyph_pixels('x', c.left, c.top), gfx_test::lit_pixels(g));
}

// The names must be unique within the suite, so a second case with the same pair of settings would
// need another scheme.
INSTANTIATE_TEST_SUITE_P(Justification, TextJustify, ::testing::ValuesIn(justify_cases), [](const auto& info) {
    std::string name = "h";
    name += std::to_string(info.param.horiz);
    name += 'v';
    name += std::to_string(info.param.vert);
    return name;
});

TEST(OutText, CentresTheWholeString) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_text_justify(1, 1);
    s.set_color(11);
    pc::out_text(g, s, 475, 104, "Hi!");  // 24 x 8: left 463, top 100
    gfx_test::PixelSet want;
    for (int i = 0; i < 3; ++i) want.merge(glyph_pixels("Hi!"[i], 463 + 8 * i, 100));
    EXPECT_EQ(want, gfx_test::lit_pixels(g));
    // A pixel set holds positions only, so the colour is checked on one of its pixels.
    EXPECT_EQ(11, g.pixel(want.begin()->first, want.begin()->second));
}

TEST(OutText, DrawsOnlyTheGlyphsSetPixels) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_color(1);
    s.set_fill_style(1, 1);
    // Five points, the last repeating the first to close the rectangle. It covers the whole glyph
    // cell at (5, 5).
    const int block[10] = {0, 0, 30, 0, 30, 20, 0, 20, 0, 0};
    pc::fill_poly(g, s, 5, block);
    s.set_color(14);
    const long written = pc::out_text(g, s, 5, 5, "A");
    const auto glyph = glyph_pixels('A', 5, 5);
    EXPECT_EQ(static_cast<long>(glyph.size()), written);
    // Clear bits of the glyph must leave the fill colour 1 in place; text has no background of its
    // own.
    for (int y = 5; y < 13; ++y)
        for (int x = 5; x < 13; ++x) EXPECT_EQ(glyph.count({x, y}) ? 14 : 1, g.pixel(x, y)) << x << "," << y;
}

TEST(OutText, SizeScalesGlyphsAndMetrics) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    s.set_text_style(0, 0, 2);
    // Two characters of 8 pixels, doubled: 2 * 8 * 2 = 32.
    EXPECT_EQ(32, s.text_width("ab"));
    EXPECT_EQ(16, s.text_height("ab"));
    pc::out_text(g, s, 100, 100, "A");
    EXPECT_EQ(glyph_pixels('A', 100, 100, 2), gfx_test::lit_pixels(g));
}

TEST(OutText, MetricsOfTheDefaultFont) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    EXPECT_EQ(8, s.text_width("x"));
    EXPECT_EQ(8, s.text_height("x"));
    EXPECT_EQ(0, s.text_width(""));
}

TEST(OutText, ClippedPerPixelAtEveryEdge) {
    struct At {
        int x, y;
    };
    // The sides leave 4 of 8 columns (32 pixels), top and bottom leave 5 of 8 rows (40), and the
    // two corners leave 3 by 3 (9).
    for (const At at : {At{-4, 100}, At{636, 100}, At{300, -3}, At{300, 345}, At{-5, -5}, At{637, 347}}) {
        // A new adapter for each position keeps the previous block out of the comparison.
        pc::GraphicsAdapter g;
        pc::DrawingState s;
        g.set_mode(gfx_test::ega_640x350());
        // The code is above 127, so it is negative where char is signed and has to be read as
        // unsigned to find its glyph.
        const long written = pc::out_text(g, s, at.x, at.y, "\xDB");  // full block: all 64 pixels set
        gfx_test::PixelSet want;
        for (const auto& [x, y] : glyph_pixels(0xDB, at.x, at.y))
            if (x >= 0 && x < 640 && y >= 0 && y < 350) want.insert({x, y});
        EXPECT_EQ(want, gfx_test::lit_pixels(g)) << at.x << "," << at.y;
        EXPECT_EQ(static_cast<long>(want.size()), written);
    }
}

TEST(OutText, FarOffScreenDrawsNothing) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    EXPECT_EQ(0, pc::out_text(g, s, -30000, 10, "hello"));
    EXPECT_EQ(0, pc::out_text(g, s, 10, 30000, "hello"));
    EXPECT_TRUE(gfx_test::lit_pixels(g).empty());
}

}  // namespace
