/*
 * Draws text screens, graphics framebuffers and stretched pictures into frames and compares them
 * pixel by pixel with the font tables, the palette or a drawing of the whole. Text tests fill the
 * screen memory with put(), render it with a mode and a frame number, which sets the blink phases,
 * and read pixels back with at(). Stretch tests mostly start from a picture whose pixels tell
 * their own row and column, so an output pixel shows where it came from. Tests of partial drawing
 * first fill the target with a marker colour, which must survive outside the part asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "graphics/modes.hpp"
#include "picture/screen_render.hpp"
#include "platform/video/fonts/fonts.hpp"

namespace {

pc::VideoMode vga_text() { return pc::VideoMode{}; }  // 720 x 400, 9 x 16 cells, cursor lines 13..14

pc::VideoMode ega_text() {
    pc::VideoMode m;
    m.width = 640;
    m.height = 350;
    // 80 columns of 8 make 640 and 25 rows of 14 make 350, so the cell and the picture size have
    // to change together.
    m.cell_width = 8;
    m.cell_height = 14;
    m.line_mode = 350;
    m.has_dac = false;
    m.cursor_start = 11;
    m.cursor_end = 12;
    return m;
}

// Rows are stored one after another without padding. Nothing checks the range, so x and y must lie
// inside the frame.
std::uint32_t at(const picture::Frame& f, int x, int y) { return f.rgb[static_cast<std::size_t>(y) * f.width + x]; }

// A frame whose every pixel tells its row and column (row * 1000 + column).
picture::Frame numbered_frame(int width, int height) {
    // Widths must not pass 1000, or a column would spill into the row's part. Row 399, column 719
    // is 399719, and dividing by 1000 gives the row back.
    picture::Frame f;
    f.width = width;
    f.height = height;
    f.rgb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f.rgb[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint32_t>(y * 1000 + x);
    return f;
}

void put(pc::TextScreen& t, int r, int c, std::uint8_t ch, std::uint8_t attr) {
    // A row takes 160 bytes, 80 cells of a character and its attribute: row 2, column 3 is at 326
    // and 327.
    t.memory()[r * 160 + c * 2] = ch;
    t.memory()[r * 160 + c * 2 + 1] = attr;
}

class TextRender : public ::testing::Test {
protected:
    TextRender() {
        // Parks the cursor in the last cell, since at frame 0 it is showing and would cover scan
        // lines of a cell under test.
        text.cursor_row = 24;
        text.cursor_col = 79;
    }
    pc::TextScreen text;
    picture::Frame frame;
};

TEST_F(TextRender, FrameSizeFollowsTheCell) {
    picture::render_text(text, vga_text(), 0, frame);
    EXPECT_EQ(720, frame.width);
    EXPECT_EQ(400, frame.height);
    // The same frame is used again, so the drawing has to shrink it from the larger size.
    picture::render_text(text, ega_text(), 0, frame);
    EXPECT_EQ(640, frame.width);
    EXPECT_EQ(350, frame.height);
    EXPECT_EQ(640u * 350, frame.rgb.size());
}

TEST_F(TextRender, GlyphInForegroundOnBackground) {
    put(text, 2, 3, 'A', 0x1E);  // yellow on blue
    picture::render_text(text, vga_text(), 0, frame);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            // A font byte is one scan line with its highest bit leftmost. Only the eight columns
            // the font has are compared here; the ninth follows a rule of its own.
            const bool set = pc::font8x16[16 * 'A' + y] & (0x80 >> x);
            ASSERT_EQ(set ? 0xFFFF55u : 0x0000AAu, at(frame, 3 * 9 + x, 2 * 16 + y)) << x << "," << y;
        }
}

TEST_F(TextRender, EgaUsesThe8x14Font) {
    put(text, 1, 1, 0xDB, 0x07);
    put(text, 1, 2, 'A', 0x07);
    picture::render_text(text, ega_text(), 0, frame);
    for (int y = 0; y < 14; ++y) {
        // Column 1 starts at x 8 and row 1 at y 14, where the solid block is lit on all 14 lines.
        // The A starts at x 16, so x 17 is its second column, hence the mask 0x40 below.
        EXPECT_EQ(0xAAAAAAu, at(frame, 8, 14 + y));
        const bool set = pc::font8x14[14 * 'A' + y] & 0x40;
        EXPECT_EQ(set ? 0xAAAAAAu : 0u, at(frame, 17, 14 + y)) << y;
    }
}

struct NinthCase {
    std::uint8_t ch;
    bool repeats;
};

TEST_F(TextRender, NinthColumnRepeatsOnlyLineGraphics) {
    // The codes that repeat run from 0xC0 to 0xDF: both ends are tried, and so are 0xBF and 0xE0
    // just outside. 0xB3 is a line character too, but lies outside the range.
    const NinthCase cases[] = {{0xC0, true},  {0xC4, true},  {0xDB, true},  {0xDF, true},
                               {0xBF, false}, {0xE0, false}, {0xB3, false}, {0xFE, false}};
    for (const NinthCase& c : cases) {
        put(text, 0, 0, c.ch, 0x4F);  // white on red
        picture::render_text(text, vga_text(), 0, frame);
        for (int y = 0; y < 16; ++y) {
            // Bit 0 is the eighth column. Where it is clear, or the character does not repeat, the
            // ninth column takes the background.
            const bool col8 = pc::font8x16[16 * c.ch + y] & 1;
            const std::uint32_t want = (c.repeats && col8) ? 0xFFFFFFu : 0xAA0000u;
            EXPECT_EQ(want, at(frame, 8, y)) << std::hex << int(c.ch) << " row " << y;
        }
    }
}

TEST_F(TextRender, HorizontalLinesJoinAcrossCells) {
    put(text, 5, 10, 0xC4, 0x07);
    put(text, 5, 11, 0xC4, 0x07);
    picture::render_text(text, vga_text(), 0, frame);
    int row = -1;
    for (int y = 0; y < 16; ++y)
        if (pc::font8x16[16 * 0xC4 + y] == 0xFF) row = y;
    // The bar's scan line is looked up in the font, so the test does not depend on its height in
    // the cell.
    ASSERT_GE(row, 0);
    // Cells 10 and 11 span x 90 to 107. A ninth column left as background would break the line at
    // 98.
    for (int x = 90; x < 108; ++x) EXPECT_EQ(0xAAAAAAu, at(frame, x, 5 * 16 + row)) << x;
}

TEST_F(TextRender, BlinkingCharactersVanishInTheOffPhase) {
    put(text, 0, 0, 0xDB, 0x8E);  // blinking yellow on black
    struct Phase {
        std::uint64_t frame;
        std::uint32_t shown;
    };
    // A phase lasts 16 frames: the character shows in 0 to 15, gives way to the background in 16
    // to 31 and is back at 32.
    for (const Phase p : {Phase{0, 0xFFFF55}, Phase{15, 0xFFFF55}, Phase{16, 0}, Phase{31, 0}, Phase{32, 0xFFFF55}}) {
        picture::render_text(text, vga_text(), p.frame, frame);
        EXPECT_EQ(p.shown, at(frame, 3, 3)) << "frame " << p.frame;
    }
}

TEST_F(TextRender, BlinkBitIsNotBackgroundIntensity) {
    // Bit 7 of the attribute is blink, so only bits 4 to 6 choose the background.
    put(text, 0, 0, ' ', 0xF0);
    picture::render_text(text, vga_text(), 0, frame);
    EXPECT_EQ(0xAAAAAAu, at(frame, 0, 0));  // background 7, not 15
}

TEST_F(TextRender, CursorBlinksInTheCellsForeground) {
    text.cursor_row = 3;
    text.cursor_col = 4;
    put(text, 3, 4, ' ', 0x2C);  // light red on green
    struct Phase {
        std::uint64_t frame;
        bool on;
    };
    // The cursor's phase is 8 frames, half the characters', so it goes on and off twice in one
    // blink of a character.
    for (const Phase p : {Phase{0, true}, Phase{7, true}, Phase{8, false}, Phase{15, false}, Phase{16, true}}) {
        picture::render_text(text, vga_text(), p.frame, frame);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool cursor_line = p.on && (y == 13 || y == 14);
                ASSERT_EQ(cursor_line ? 0xFF5555u : 0x00AA00u, at(frame, 4 * 9 + x, 3 * 16 + y))
                    << "frame " << p.frame << " at " << x << "," << y;
            }
    }
}

TEST_F(TextRender, CursorScanLinesComeFromTheMode) {
    text.cursor_row = 0;
    text.cursor_col = 0;
    pc::VideoMode m = ega_text();
    picture::render_text(text, m, 0, frame);
    // Nothing was put in this cell, so the cursor takes the grey foreground of a fresh screen.
    for (int y = 0; y < 14; ++y) EXPECT_EQ((y == 11 || y == 12) ? 0xAAAAAAu : 0u, at(frame, 2, y)) << y;
}

// Drawing some cells of a row leaves every other pixel as it was, and those cells
// (with the cursor where it is one of them) as the whole screen's drawing has them.
TEST_F(TextRender, CellsOfARowAreThoseOfTheWholeScreen) {
    // Attributes 0 to 79 stay below 0x80, so no cell blinks, and neighbours differ in both letter
    // and attribute.
    for (int c = 0; c < 80; ++c) put(text, 7, c, static_cast<std::uint8_t>('A' + c % 26), static_cast<std::uint8_t>(c));
    put(text, 7, 30, 0xC4, 0x1E);
    text.cursor_row = 7;
    text.cursor_col = 31;
    picture::Frame whole;
    picture::render_text(text, vga_text(), 0, whole);
    struct Span {
        int row, first, end;
    };
    // Ends are exclusive. Two spans reach over the left or right edge and must be clipped, and row
    // 25 lies below the screen, so nothing may be drawn for it.
    for (const Span s : {Span{7, 28, 33}, Span{7, 0, 1}, Span{7, 79, 80}, Span{7, 31, 32}, Span{7, -4, 2},
                         Span{7, 78, 90}, Span{6, 28, 33}, Span{25, 0, 80}}) {
        picture::Frame part = whole;
        // A colour outside the sixteen of text marks the pixels that were not drawn.
        std::fill(part.rgb.begin(), part.rgb.end(), 0x123456u);
        picture::render_text_cells(text, vga_text(), 0, part, s.row, s.first, s.end);
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                // Cells are 9 x 16 pixels here: cells 28 up to 33 of row 7 are x 252 to 296, y 112
                // to 127.
                const bool inside = y / 16 == s.row && x / 9 >= s.first && x / 9 < s.end;
                ASSERT_EQ(inside ? at(whole, x, y) : 0x123456u, at(part, x, y))
                    << "row " << s.row << " cells " << s.first << ".." << s.end << " at " << x << ", " << y;
            }
    }
}

TEST_F(TextRender, MonoShowsGreys) {
    put(text, 0, 0, 0xDB, 0x01);
    pc::VideoMode m = ega_text();
    m.mono = true;
    picture::render_text(text, m, 0, frame);
    const std::uint32_t c = at(frame, 0, 0);
    EXPECT_NE(0u, c);
    // Grey means three equal channels. Attribute 1 is blue on a colour screen, so a drawing that
    // ignored `mono` would fail.
    EXPECT_EQ(c & 255, (c >> 8) & 255);
    EXPECT_EQ(c & 255, (c >> 16) & 255);
}

TEST(GraphicsRender, EachPixelThroughThePalette) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::vga_640x480());
    // Colour c takes three pixels from x = 3c, on row 7 only.
    for (int c = 0; c < 16; ++c) std::fill_n(g.framebuffer() + 7 * 640 + c * 3, 3, static_cast<std::uint8_t>(c));
    // DAC channels have 6 bits, so 63 is full strength and comes out as 255. It is seen at x 4
    // below, as colour 1 covers x 3 to 5.
    g.set_dac(1, {63, 0, 0});
    picture::Frame f;
    picture::render_graphics(g, f);
    ASSERT_EQ(640, f.width);
    ASSERT_EQ(480, f.height);
    const auto table = g.colour_table();
    for (int x = 0; x < 640; ++x) ASSERT_EQ(table[g.pixel(x, 7)], at(f, x, 7)) << x;
    EXPECT_EQ(0xFF0000u, at(f, 4, 7));
    EXPECT_EQ(0u, at(f, 639, 479));
}

TEST(GraphicsRender, OddSizedFramesAreFullyConverted) {
    pc::GraphicsAdapter g;
    // 37 x 3 is 111 pixels, an odd number, so a conversion that works in groups has to deal with a
    // remainder.
    g.set_mode(gfx_test::sized(gfx_test::ega_640x350(), 37, 3));
    std::fill_n(g.framebuffer(), 37 * 3, std::uint8_t{12});
    picture::Frame f;
    picture::render_graphics(g, f);
    for (std::uint32_t c : f.rgb) ASSERT_EQ(0xFF5555u, c);
}

// A host's byte order: each pixel is the plain picture's made so, greys too.
TEST_F(TextRender, PixelsInTheHostsOrder) {
    const picture::PixelOf bgra = [](std::uint32_t p) {
        // Swaps red and blue and fills the top byte: yellow 0xFFFF55 becomes 0xFF55FFFF.
        return 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    };
    put(text, 0, 0, 'A', 0x1E);
    put(text, 5, 10, 0xC4, 0x4F);  // line graphics: the 9th column repeats the 8th
    put(text, 24, 79, 'z', 0x8A);  // blinking, under the cursor
    pc::VideoMode mono = vga_text();
    mono.mono = true;
    for (const pc::VideoMode& mode : {vga_text(), ega_text(), mono})
        for (const std::uint64_t frame_number : {0u, 20u}) {
            picture::Frame plain, host;
            picture::render_text(text, mode, frame_number, plain);
            picture::render_text(text, mode, frame_number, host, picture::all_text_rows, bgra);
            ASSERT_EQ(plain.rgb.size(), host.rgb.size());
            for (std::size_t i = 0; i < plain.rgb.size(); ++i)
                ASSERT_EQ(bgra(plain.rgb[i]), host.rgb[i])
                    << "mono " << mode.mono << " frame " << frame_number << " at " << i;
        }
}

struct StretchCase {
    int in_w, in_h, out_w, out_h;
};

TEST(Stretch, ToFourByThree) {
    // The output height is three quarters of the width: 720 gives 540 and 640 gives 480.
    const StretchCase cases[] = {
        {720, 400, 720, 540},
        {640, 350, 640, 480},
        {640, 480, 640, 480},
        {640, 200, 640, 480},
    };
    for (const StretchCase& c : cases) {
        const picture::Frame in = numbered_frame(c.in_w, c.in_h);
        picture::Frame out;
        picture::stretch_to_4_3(in, out);
        ASSERT_EQ(c.out_w, out.width);
        ASSERT_EQ(c.out_h, out.height);
        // Nearest rows, top and bottom rows kept, every source row shown.
        EXPECT_EQ(in.rgb.front(), out.rgb.front());
        EXPECT_EQ(in.rgb.back(), out.rgb.back());
        std::vector<bool> seen(c.in_h, false);
        // Dividing by 1000 recovers the source row of an output row, so a row the stretch skipped
        // stays false.
        for (int y = 0; y < c.out_h; ++y) seen[at(out, 0, y) / 1000] = true;
        for (int y = 0; y < c.in_h; ++y) EXPECT_TRUE(seen[y]) << c.in_h << " row " << y;
    }
}

// The area is in rows and columns of the stretched picture, ends exclusive; it may be empty or
// reach outside.
struct AreaCase {
    int in_w, in_h, top, bottom, left, right;
};

// Only the rows and columns asked for, clipped to the picture, and each as the
// whole stretch has it; the others keep what they held.
TEST(Stretch, AreaIsThatPartOfTheWhole) {
    const AreaCase cases[] = {
        {720, 400, 0, 540, 0, 720},     {720, 400, 0, 1, 0, 720},      {720, 400, 539, 540, 0, 720},
        {720, 400, 21, 43, 0, 720},     {640, 350, -5, 3, 0, 640},     {640, 350, 470, 490, 0, 640},
        {640, 200, 7, 7, 0, 640},       {320, 200, 100, 250, 0, 640},  {0, 0, 10, 20, 0, 640},
        {720, 400, 21, 43, 9, 234},     {720, 400, 0, 540, -9, 18},    {720, 400, 500, 600, 702, 800},
        {320, 200, 100, 250, 3, 17},    {640, 350, 10, 20, 300, 300},  {0, 0, 10, 20, 5, 6},
    };
    // Larger than any value numbered_frame gives for these sizes, so a pixel left alone cannot
    // pass for a drawn one.
    constexpr std::uint32_t kept = 0xABCDEFu;
    for (const AreaCase& c : cases) {
        const picture::Frame in = numbered_frame(c.in_w, c.in_h);
        picture::Frame whole, part;
        picture::stretch_to_4_3(in, whole);
        // A partial stretch draws into a picture that already has the full size, so the size is
        // set beforehand.
        part.width = whole.width;
        part.height = whole.height;
        part.rgb.assign(whole.rgb.size(), kept);
        // Full-width cases go through the call without columns, so both forms are checked against
        // the same whole.
        const bool all_columns = c.left == 0 && c.right == whole.width;
        if (all_columns)
            picture::stretch_to_4_3(in, part, c.top, c.bottom);
        else
            picture::stretch_to_4_3(in, part, c.top, c.bottom, c.left, c.right);
        ASSERT_EQ(whole.width, part.width);
        ASSERT_EQ(whole.height, part.height);
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                const bool inside = y >= c.top && y < c.bottom && x >= c.left && x < c.right;
                ASSERT_EQ(inside ? at(whole, x, y) : kept, at(part, x, y))
                    << c.in_w << " x " << c.in_h << " rows " << c.top << ".." << c.bottom << " columns " << c.left
                    << ".." << c.right << " at " << x << ", " << y;
            }
        }
    }
}

// The row that first shows each source row: the stretch shows source row sy from
// there until the next one's.
TEST(Stretch, FirstRowShowing) {
    for (const auto& [h, H] : {std::pair{400, 540}, {350, 480}, {200, 480}, {480, 480}}) {
        picture::Frame in;
        in.width = H == 540 ? 720 : 640;
        in.height = h;
        in.rgb.resize(static_cast<std::size_t>(in.width) * h);
        // Column 0 alone carries the row number, as it is the only one read back.
        for (int y = 0; y < h; ++y) in.rgb[static_cast<std::size_t>(y) * in.width] = static_cast<std::uint32_t>(y);
        picture::Frame out;
        picture::stretch_to_4_3(in, out);
        // Asking for row h, one past the last, gives the output height, so the loop can use sy + 1
        // for the last row too.
        EXPECT_EQ(H, picture::first_row_showing(h, h, H));
        for (int sy = 0; sy < h; ++sy) {
            const int first = picture::first_row_showing(sy, h, H), next = picture::first_row_showing(sy + 1, h, H);
            // Strictly less, so every source row gets at least one output row: 200 rows on 480
            // take 2.4 on average, 480 on 480 exactly one.
            ASSERT_LT(first, next) << h << " row " << sy;
            for (int y = first; y < next; ++y)
                ASSERT_EQ(static_cast<std::uint32_t>(sy), at(out, 0, y)) << h << " row " << sy;
        }
    }
}

}  // namespace
