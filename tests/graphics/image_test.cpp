/*
 * Checks that a rectangle read from the screen with get_image comes back unchanged through
 * put_image. The fixture draws a random picture and keeps a copy in snapshot; most tests then save
 * an area, paint over the screen, put the area back and compare bytes. A test has to call open
 * first, because it sets the mode and takes the snapshot. The last two tests do without the
 * fixture and cover the combining operations and the size calculation.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "case_name.hpp"
#include "modes.hpp"
#include "pixels.hpp"

namespace {

// A screen covered in a noisy picture of all 16 colours, and a copy to compare with.
class SavedImage : public ::testing::Test {
protected:
    void open(const pc::VideoMode& mode) {
        g.set_mode(mode);
        std::mt19937 rng(7);
        for (int y = 0; y < g.height(); ++y) {
            s.set_color(static_cast<int>(rng() % 16));
            // The full-width line gives each pixel of the row a known colour; the single dots
            // drawn over it make neighbours differ, so that a shifted copy is likely to show.
            pc::draw_line(g, s, 0, y, g.width() - 1, y);
            for (int k = 0; k < 40; ++k) {
                const int x = static_cast<int>(rng() % g.width());
                s.set_color(static_cast<int>(rng() % 16));
                pc::draw_line(g, s, x, y, x, y);
            }
        }
        snapshot = copy();
    }
    std::vector<std::uint8_t> copy() const {
        return {g.pixels(), g.pixels() + static_cast<std::size_t>(g.width()) * g.height()};
    }
    std::vector<std::uint8_t> save(int l, int t, int r, int b) const {
        std::vector<std::uint8_t> buf(pc::image_size(l, t, r, b) + 16, 0xAA);
        pc::get_image(g, l, t, r, b, buf.data());
        return buf;
    }
    void scribble() {
        g.clear();
        s.set_color(9);
        s.set_fill_style(1, 9);
        // The rectangle is sized for 640x480, so in the EGA modes it runs past the bottom and the
        // fill has to be cut to the screen.
        const int all[10] = {0, 0, 639, 0, 639, 479, 0, 479, 0, 0};
        pc::fill_poly(g, s, 5, all);
    }
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    std::vector<std::uint8_t> snapshot;
};

struct Area {
    const char* what;
    int left, top, right, bottom;
};

void PrintTo(const Area& a, std::ostream* os) { *os << a.what; }

// Corners are inclusive and each area lies inside 640x350. On a 200-row screen some reach below
// the bottom, and the bottom-right corner lies wholly below it.
const Area areas[] = {
    {"help window", 327, 56, 623, 296},
    {"top-left corner", 0, 0, 40, 30},
    {"bottom-right corner", 600, 300, 639, 349},
    {"odd width", 11, 13, 11 + 98, 13 + 4},
    {"single pixel", 639, 0, 639, 0},
    {"full-width band", 0, 100, 639, 150},
};

class SaveRestore : public SavedImage, public ::testing::WithParamInterface<Area> {};

TEST_P(SaveRestore, PutBackByteForByte) {
    const Area& a = GetParam();
    open(gfx_test::ega_640x350());
    const auto buf = save(a.left, a.top, a.right, a.bottom);
    scribble();
    pc::put_image(g, a.left, a.top, buf.data(), 0);
    const auto now = copy();
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            // Pixels outside the area must still hold 9 from scribble, which shows that put_image
            // wrote nothing beside the rectangle.
            const bool inside = x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
            ASSERT_EQ(inside ? snapshot[y * 640 + x] : 9, now[y * 640 + x]) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Areas, SaveRestore, ::testing::ValuesIn(areas), case_name::by(&Area::what));

TEST_F(SavedImage, HelpWindowOnA200RowScreen) {
    open(gfx_test::ega_640x200());
    const auto buf = save(327, 56, 623, 296);
    // Draw the window the way the help overlay does, reaching below the screen.
    s.set_color(14);
    // Thickness 3 adds one pixel on each side, so the outline from 328 to 622 covers 327 to 623
    // and stays within the saved area.
    s.set_line_style(0, 0, 3);
    s.set_fill_style(1, 1);
    const int frame[10] = {328, 57, 622, 57, 622, 295, 328, 295, 328, 57};
    pc::fill_poly(g, s, 5, frame);
    s.set_text_justify(1, 1);
    pc::out_text(g, s, 475, 192, "text on the last rows");
    pc::put_image(g, 327, 56, buf.data(), 0);
    EXPECT_EQ(snapshot, copy());
}

TEST_F(SavedImage, WritesNoMoreThanImageSizeBytes) {
    open(gfx_test::ega_640x200());
    for (const Area& a : areas) {
        const unsigned size = pc::image_size(a.left, a.top, a.right, a.bottom);
        // The 64 extra bytes act as a guard: get_image may fill the first size bytes, and the rest
        // must still read 0xAA.
        std::vector<std::uint8_t> buf(size + 64, 0xAA);
        pc::get_image(g, a.left, a.top, a.right, a.bottom, buf.data());
        for (std::size_t i = size; i < buf.size(); ++i) ASSERT_EQ(0xAA, buf[i]) << a.what;
    }
}

TEST_F(SavedImage, PixelsOffTheScreenAreSavedAsZero) {
    open(gfx_test::ega_640x200());
    const auto buf = save(-5, 190, 4, 209);  // 10 x 20, half off the left and the bottom
    g.set_mode(gfx_test::vga_640x480());
    pc::put_image(g, 100, 100, buf.data(), 0);
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 10; ++i) {
            const int sx = -5 + i, sy = 190 + j;
            const int want = (sx >= 0 && sy < 200) ? snapshot[sy * 640 + sx] : 0;
            ASSERT_EQ(want, g.pixel(100 + i, 100 + j)) << i << "," << j;
        }
}

TEST_F(SavedImage, NothingDrawnWhenCrossingTheRightEdge) {
    open(gfx_test::ega_640x350());
    const auto buf = save(0, 0, 99, 9);
    scribble();
    const auto before = copy();
    // Columns 541 to 640 would pass the last column, 639, by one, so the whole image is refused;
    // the return value counts drawn pixels.
    EXPECT_EQ(0, pc::put_image(g, 541, 0, buf.data(), 0));
    EXPECT_EQ(before, copy());
    EXPECT_EQ(100 * 10, pc::put_image(g, 540, 0, buf.data(), 0));  // just fits
}

TEST_F(SavedImage, RowsBelowTheScreenAreSkipped) {
    open(gfx_test::ega_640x350());
    const auto buf = save(0, 0, 19, 19);
    scribble();
    // Of rows 345 to 364 only 345 to 349 exist, which leaves 5 rows of 20 pixels. Unlike the right
    // edge, the bottom edge cuts the image.
    EXPECT_EQ(20 * 5, pc::put_image(g, 100, 345, buf.data(), 0));
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 20; ++i) ASSERT_EQ(snapshot[j * 640 + i], g.pixel(100 + i, 345 + j));
    EXPECT_EQ(0, pc::put_image(g, 100, 350, buf.data(), 0));
}

struct OpCase {
    int op;
    std::uint8_t screen, saved, result;
};

TEST(PutImageOps, CombineWithTheScreen) {
    // Ops 0 to 4 are copy, xor, or, and, and copy inverted. The operands 1100 and 1010 hold each
    // pair of bit values once, so each result is the operation's truth table.
    const OpCase cases[] = {
        {0, 0b1100, 0b1010, 0b1010}, {1, 0b1100, 0b1010, 0b0110}, {2, 0b1100, 0b1010, 0b1110},
        {3, 0b1100, 0b1010, 0b1000}, {4, 0b1100, 0b1010, 0b0101},
    };
    for (const OpCase& c : cases) {
        pc::GraphicsAdapter g;
        pc::DrawingState s;
        g.set_mode(gfx_test::vga_640x480());
        s.set_color(c.saved);
        pc::draw_line(g, s, 0, 0, 0, 0);
        std::vector<std::uint8_t> buf(pc::image_size(0, 0, 0, 0));
        pc::get_image(g, 0, 0, 0, 0, buf.data());
        s.set_color(c.screen);
        pc::draw_line(g, s, 5, 5, 5, 5);
        pc::put_image(g, 5, 5, buf.data(), c.op);
        EXPECT_EQ(c.result, g.pixel(5, 5)) << "op " << c.op;
    }
}

struct SizeCase {
    int left, top, right, bottom;
    unsigned size;
};

TEST(ImageSize, SmallAreasAndThe64KRule) {
    // The size is 4 bytes plus the rows times half the width, rounded up: the help window is 297
    // wide and 241 high, giving 149 bytes a row. A total above 65,535 is reported as 0xFFFF.
    const SizeCase cases[] = {
        {0, 0, 0, 0, 4 + 1},
        {0, 0, 1, 0, 4 + 1},
        {0, 0, 2, 1, 4 + 2 * 2},
        {327, 56, 623, 296, 4 + 241 * 149},  // the help window: well under 64 KB
        {0, 0, 639, 203, 4 + 204 * 320},     // 65,284 bytes: still fits
        {0, 0, 639, 204, 0xFFFF},            // 65,604 bytes
        {0, 0, 639, 479, 0xFFFF},
        {623, 296, 327, 56, 4 + 241 * 149},  // corners in either order
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(c.size, pc::image_size(c.left, c.top, c.right, c.bottom))
            << c.left << "," << c.top << " " << c.right << "," << c.bottom;
}

}  // namespace
