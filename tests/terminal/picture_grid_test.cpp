/*
 * Draws emulated graphics and text pictures into a CellGrid and reads the cells back. Graphics go
 * from colour numbers per pixel to blocks, each shown by the highest number in it, and then two
 * blocks to a cell, one above the other. Text goes from character and attribute pairs to cells,
 * with blink and cursor phases applied. Both are centred by a layout, and a terminal below the
 * smallest size gets a message in its middle row. The grid has to be resized before a draw, as its
 * size decides the layout.
 */
#include "frontends/terminal/picture_grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "downsample_highest.hpp"
#include "frontends/terminal/picture_layout.hpp"

namespace {

using terminal::Cell;
using terminal::CellGrid;
using terminal::ColourTable;
using terminal::GraphicsPicture;
using terminal::PictureLayout;
using terminal::TextPicture;

// Sixteen colours that are all different, colour 0 not black, so that the
// picture can be told from the black around it.
ColourTable distinct_colours() {
    ColourTable t{};
    // Steps the top four bits of red: colour 0 is 0x000101, colour 1 is 0x100101 and colour 15 is
    // 0xF00101.
    for (int i = 0; i < 16; ++i) t[i] = 0x100000u * static_cast<std::uint32_t>(i) + 0x000101u;
    return t;
}

// The sub-pixel colours of the picture area: upper half = foreground of a half
// block, else the background.
std::vector<std::uint32_t> sub_pixels(const CellGrid& g, const PictureLayout& l) {
    // Holds two sub-pixel rows for each cell row, stored row by row. An index into it therefore
    // splits into column (index % cols) and sub-pixel row (index / cols), which OneLitPixel relies
    // on.
    std::vector<std::uint32_t> s(static_cast<std::size_t>(l.cols) * l.rows * 2);
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.cols; ++c) {
            const Cell& cell = g.at(l.left + c, l.top + r);
            // Any character other than the upper half block counts as showing its background in
            // both halves, as a blank does.
            s[static_cast<std::size_t>(2 * r) * l.cols + c] = cell.ch == terminal::upper_half_block ? cell.fg : cell.bg;
            s[static_cast<std::size_t>(2 * r + 1) * l.cols + c] = cell.bg;
        }
    return s;
}

struct Mode {
    int width, height, term_cols, term_rows;
};

// Gives names such as 640x480_in_80x24, which hold letters, digits and underscores alone and so
// pass through case_name::by unchanged.
std::string mode_name(const Mode& m) {
    return std::to_string(m.width) + "x" + std::to_string(m.height) + "_in_" + std::to_string(m.term_cols) + "x" +
           std::to_string(m.term_rows);
}

void PrintTo(const Mode& m, std::ostream* os) { *os << mode_name(m); }

class OneLitPixel : public ::testing::TestWithParam<Mode> {};

// Each pixel of a few blocks (corners, middle, the blocks whose size rounding
// differs) lights exactly one sub-pixel, the one over its place, in its colour.
TEST_P(OneLitPixel, LightsExactlyOneSubCellInItsColour) {
    const Mode& m = GetParam();
    const PictureLayout l = terminal::graphics_layout(m.term_cols, m.term_rows);
    // The picture area must exist before its sub-pixel counts are used as divisors below.
    ASSERT_TRUE(l.fits);
    const int sub_w = l.cols, sub_h = 2 * l.rows;
    const ColourTable colours = distinct_colours();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m.width) * m.height, 0);
    // The picture points into the pixels vector, so the vector must not be resized from here on;
    // single writes to it are seen by the next draw.
    GraphicsPicture pic{pixels.data(), m.width, m.height, colours};
    CellGrid grid;
    grid.resize(m.term_cols, m.term_rows);

    // Block sizes rounded up, the largest a block can be. With 640 pixels over 133 sub-pixels this
    // would give 5, where blocks are 4 or 5 wide.
    const int block_w = (m.width + sub_w - 1) / sub_w, block_h = (m.height + sub_h - 1) / sub_h;
    // Each start leaves room for 2 * block_w + 1 pixels, enough to cross a block boundary. The
    // last start makes the final x equal to width - 1, and ys does the same for the bottom edge.
    const int xs[] = {0, m.width / 2 - block_w, m.width - 2 * block_w - 1};
    const int ys[] = {0, m.height / 3, m.height - 2 * block_h - 1};
    int colour = 1;
    for (int x0 : xs)
        for (int y0 : ys)
            for (int y = y0; y < y0 + 2 * block_h + 1; ++y)
                for (int x = x0; x < x0 + 2 * block_w + 1; ++x) {
                    // Runs through 1 to 15 and round again, leaving out 0, which is the unlit
                    // colour and could not be told from its surroundings.
                    colour = colour % 15 + 1;
                    pixels[static_cast<std::size_t>(y) * m.width + x] = static_cast<std::uint8_t>(colour);
                    terminal::draw_graphics_picture(pic, grid);
                    // Put back at once, so that the next pass again has a single lit pixel.
                    pixels[static_cast<std::size_t>(y) * m.width + x] = 0;

                    const std::vector<std::uint32_t> s = sub_pixels(grid, l);
                    int lit = 0, at = -1;
                    for (std::size_t i = 0; i < s.size(); ++i)
                        if (s[i] != colours[0]) {
                            ++lit;
                            at = static_cast<int>(i);
                        }
                    // Must stop the test on failure: with nothing lit, at is still -1 and the next
                    // line would index with it.
                    ASSERT_EQ(lit, 1) << "pixel " << x << "," << y;
                    EXPECT_EQ(s[static_cast<std::size_t>(at)], colours[colour]);
                    // The sub-pixel covers the pixel's place in the picture.
                    const double fx = (x + 0.5) * sub_w / m.width, fy = (y + 0.5) * sub_h / m.height;
                    // Both sides are centres measured in sub-pixels, fx being the pixel's centre
                    // scaled to the picture area. Rounded block edges may shift them apart, but by
                    // less than one whole sub-pixel.
                    EXPECT_LT(std::abs(at % sub_w + 0.5 - fx), 1.0) << "pixel " << x << "," << y;
                    EXPECT_LT(std::abs(at / sub_w + 0.5 - fy), 1.0) << "pixel " << x << "," << y;
                }
}

INSTANTIATE_TEST_SUITE_P(Modes, OneLitPixel,
                         ::testing::Values(Mode{640, 480, 80, 24}, Mode{640, 350, 160, 50}, Mode{640, 200, 100, 37},
                                           Mode{640, 480, 300, 100}),
                         case_name::by(mode_name));

// The left block holds 3, 1, 9 and 2, so it gives 9; the right one holds 0, 0, 0 and 5 and gives
// 5. An average or a first-pixel choice would fail here.
TEST(Downsample, TheHighestColourOfABlockWins) {
    const std::uint8_t px[4 * 2] = {3, 1, 0, 0, 9, 2, 0, 5};
    std::vector<std::uint8_t> out;
    downsample_highest(px, 4, 2, 2, 1, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{9, 5}));
}

// 640 x 480 does not divide evenly into 133 x 100, so blocks are 4 or 5 pixels on a side. A
// one-pixel line must still light one whole row or column of blocks, without gaps and without
// spilling into a neighbour.
TEST(Downsample, ThinLinesStayWholeAndInTheirColour) {
    const int w = 640, h = 480;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 0);
    for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(237) * w + x] = 4;  // one-pixel row
    // Drawn second, so the crossing pixel itself holds 2. The block around it still has pixels of
    // the row in 4, and the higher number wins.
    for (int y = 0; y < h; ++y) px[static_cast<std::size_t>(y) * w + 411] = 2;  // one-pixel column
    std::vector<std::uint8_t> out;
    const int ow = 133, oh = 100;
    downsample_highest(px.data(), w, h, ow, oh, out);
    int row_hits = 0;
    for (int by = 0; by < oh; ++by) {
        int lit = 0;
        // Counts lit blocks in this row: all 133 where the horizontal line passes, and a single
        // one elsewhere.
        for (int bx = 0; bx < ow; ++bx) lit += out[static_cast<std::size_t>(by) * ow + bx] != 0;
        if (lit == ow)
            ++row_hits;
        else
            EXPECT_EQ(lit, 1) << by;  // only the column
    }
    EXPECT_EQ(row_hits, 1);
    // Where they cross the higher colour shows.
    bool seen_four = false;
    for (std::uint8_t v : out) seen_four = seen_four || v == 4;
    EXPECT_TRUE(seen_four);
}

// Where there are fewer pixels than blocks, a block still takes one pixel. Two pixels across four
// blocks give 7, 7, 0, 0, and the one pixel row serves both block rows.
TEST(Downsample, MoreBlocksThanPixelsRepeatPixels) {
    const std::uint8_t px[2] = {7, 0};
    std::vector<std::uint8_t> out;
    downsample_highest(px, 2, 1, 4, 2, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 7, 0, 0, 7, 7, 0, 0}));
}

TEST(GraphicsPicture, BlackAroundAndBlanksWhereBothHalvesMatch) {
    const ColourTable colours = distinct_colours();
    std::vector<std::uint8_t> pixels(640 * 480, 0);
    // One lit pixel row falls in the upper halves of the first cell row, whose lower halves stay
    // colour 0. That is why only that row needs a half block.
    for (int x = 0; x < 640; ++x) pixels[x] = 15;  // the top row only
    CellGrid grid;
    grid.resize(100, 24);
    terminal::draw_graphics_picture({pixels.data(), 640, 480, colours}, grid);
    const PictureLayout l = terminal::graphics_layout(100, 24);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            const Cell& cell = grid.at(c, r);
            const bool inside = c >= l.left && c < l.left + l.cols && r >= l.top && r < l.top + l.rows;
            if (!inside) {
                // Cells around the picture equal a default Cell, which is not the picture's own
                // colour 0 here (0x000101).
                EXPECT_EQ(cell, Cell{}) << c << "," << r;
            } else if (r == l.top) {
                EXPECT_EQ(cell.ch, terminal::upper_half_block);
                EXPECT_EQ(cell.fg, colours[15]);
                EXPECT_EQ(cell.bg, colours[0]);
            } else {
                // With both halves alike, a space in the background colour is enough. The
                // foreground is not checked, since a space does not show it.
                EXPECT_EQ(cell.ch, U' ');
                EXPECT_EQ(cell.bg, colours[0]);
            }
        }
}

// On an ASCII terminal a cell shows one colour for its two sub-pixels: the one
// with the higher colour number, as a block of screen pixels does.
TEST(GraphicsPicture, AnAsciiCellTakesTheHigherColourOfItsPair) {
    const struct {
        int upper, lower;
    } pairs[] = {{0, 15}, {15, 0}, {3, 9}, {9, 3}, {7, 7}, {1, 2}, {2, 1}, {14, 13}, {4, 12}, {12, 4}};
    ColourTable colours = distinct_colours();
    // Makes the pairs 4/12 and 12/4 differ in number but not in colour.
    colours[12] = colours[4];  // two numbers, one colour: still a blank
    // 16 x 12 pixels in a 16 x 6 terminal: a sub-pixel a pixel.
    std::vector<std::uint8_t> pixels(16 * 12, 0);
    // Pixel rows 0 and 1 are the upper and lower halves of cell row 0, so pair c lands in cell c.
    // The 16 in the index is the picture's width.
    for (int c = 0; c < static_cast<int>(std::size(pairs)); ++c) {
        pixels[c] = static_cast<std::uint8_t>(pairs[c].upper);
        pixels[16 + c] = static_cast<std::uint8_t>(pairs[c].lower);
    }
    CellGrid grid;
    grid.resize(16, 6);
    terminal::draw_graphics_picture({pixels.data(), 16, 12, colours}, grid);
    for (int c = 0; c < static_cast<int>(std::size(pairs)); ++c) {
        const Cell& cell = grid.at(c, 0);
        // A blank can be shown in either of the cell's two colours, and the flag says which. Both
        // 0/15 and 15/0 must come out in the colour of 15, though the higher number is in a
        // different half.
        const std::uint32_t shown = cell.ascii_blank_in_fg ? cell.fg : cell.bg;
        EXPECT_EQ(cell.ascii, ' ') << c;
        EXPECT_EQ(shown, colours[std::max(pairs[c].upper, pairs[c].lower)]) << pairs[c].upper << "/" << pairs[c].lower;
    }
}

// An 80 x 25 text screen in the PC's layout, with tests writing to mem and drawing into the grid.
// Two bytes a cell make 160 bytes a row and 4000 in all.
class TextScreenFixture : public ::testing::Test {
protected:
    TextScreenFixture() {
        for (int i = 0; i < 4000; i += 2) {
            // Starts every cell as a space with attribute 0x07, light grey on black.
            mem[i] = ' ';
            mem[i + 1] = 0x07;
        }
        // The picture refers to this array, so bytes stored with put() after the constructor
        // appear at the next draw.
        pic.memory = mem;
        // Sixteen different greys, from 0x010101 for colour 0 to 0x101010 for colour 15, so a
        // wrong colour index is noticed.
        for (int i = 0; i < 16; ++i) pic.colours[i] = terminal::ColourTable::value_type(0x010101u * (i + 1));
        grid.resize(100, 30);  // the screen sits at column 10, row 2
    }
    // Needs r from 0 to 24 and c from 0 to 79, with no check of its own. The last cell, 24 and 79,
    // uses bytes 3998 and 3999.
    void put(int r, int c, std::uint8_t ch, std::uint8_t attr) {
        mem[r * 160 + c * 2] = ch;
        mem[r * 160 + c * 2 + 1] = attr;
    }
    // The offsets 10 and 2 are the margins (100 - 80) / 2 and (30 - 25) / 2, so they hold for the
    // constructor's grid size. Tests that resize the grid read it directly instead.
    const Cell& cell(int r, int c) const { return grid.at(10 + c, 2 + r); }
    std::uint8_t mem[4000];
    TextPicture pic;
    CellGrid grid;
};

// The attribute's low four bits are the foreground and bits 4 to 6 the background. 0x1F is thus 15
// on 1 and 0x4E is 14 on 4, while 0xF2 has background 7, not 15, because its top bit is blink.
TEST_F(TextScreenFixture, CellsMapOneToOneThroughCodePage437) {
    put(0, 0, 0xC9, 0x1F);    // ╔ white on blue
    put(12, 40, 'A', 0x4E);   // yellow on red
    put(24, 79, 0x01, 0x70);  // ☺ black on grey
    put(3, 3, 0xB0, 0xF2);    // blinking, background bit 3 is the blink bit
    terminal::draw_text_picture(pic, grid);
    EXPECT_EQ(cell(0, 0).ch, U'\u2554');
    EXPECT_EQ(cell(0, 0).fg, pic.colours[15]);
    EXPECT_EQ(cell(0, 0).bg, pic.colours[1]);
    EXPECT_EQ(cell(12, 40).ch, U'A');
    EXPECT_EQ(cell(12, 40).fg, pic.colours[14]);
    EXPECT_EQ(cell(12, 40).bg, pic.colours[4]);
    EXPECT_EQ(cell(24, 79).ch, U'\u263A');
    EXPECT_EQ(cell(3, 3).ch, U'\u2591');
    // And their stand-ins for an ASCII terminal.
    EXPECT_EQ(cell(0, 0).ascii, '+');
    EXPECT_EQ(cell(12, 40).ascii, 'A');
    EXPECT_EQ(cell(24, 79).ascii, '?');
    EXPECT_EQ(cell(3, 3).ascii, '.');
    EXPECT_EQ(cell(1, 1).ascii, ' ');
    EXPECT_EQ(cell(3, 3).bg, pic.colours[7]);
    // The screen covers columns 10 to 89 and rows 2 to 26, so this cell and the next one sampled
    // lie just outside opposite corners.
    EXPECT_EQ(grid.at(9, 2), Cell{});    // left of the screen
    EXPECT_EQ(grid.at(90, 27), Cell{});  // below right
}

TEST_F(TextScreenFixture, BlinkingCellsHideInTheOffPhase) {
    put(5, 5, 'X', 0x8C);
    pic.blink_on = false;
    terminal::draw_text_picture(pic, grid);
    EXPECT_EQ(cell(5, 5).ch, U' ');
    EXPECT_EQ(cell(5, 5).ascii, ' ');
    EXPECT_EQ(cell(5, 5).bg, pic.colours[0]);
    pic.blink_on = true;
    terminal::draw_text_picture(pic, grid);
    EXPECT_EQ(cell(5, 5).ch, U'X');
    EXPECT_EQ(cell(5, 5).fg, pic.colours[12]);
}

// The cursor is drawn as a low bar, or an underscore in ASCII, in the cell's own foreground, here
// 7 from attribute 0x07. It replaces a blank alone, and the next draw with cursor_on false brings
// the blank back.
TEST_F(TextScreenFixture, TheCursorShowsOnABlankInItsPhase) {
    pic.cursor_row = 7;
    pic.cursor_col = 9;
    pic.cursor_on = true;
    terminal::draw_text_picture(pic, grid);
    EXPECT_EQ(cell(7, 9).ch, U'\u2581');
    EXPECT_EQ(cell(7, 9).ascii, '_');
    EXPECT_EQ(cell(7, 9).fg, pic.colours[7]);
    pic.cursor_on = false;
    terminal::draw_text_picture(pic, grid);
    EXPECT_EQ(cell(7, 9).ch, U' ');
    put(7, 9, 'k', 0x07);  // a glyph under the cursor stays readable
    pic.cursor_on = true;
    terminal::draw_text_picture(pic, grid);
    EXPECT_EQ(cell(7, 9).ch, U'k');
}

TEST_F(TextScreenFixture, TwentyFourRowsShowAllButTheLastRow) {
    // At exactly 80 columns there is no side margin, so screen and grid coordinates are the same
    // and row 24 has no place.
    grid.resize(80, 24);
    put(0, 0, 'a', 0x07);
    put(23, 79, 'b', 0x07);
    put(24, 5, 'c', 0x07);
    // The cursor is put on the row that is not shown, so the draw has to manage with a cursor
    // outside the grid.
    pic.cursor_row = 24;
    pic.cursor_on = true;
    terminal::draw_text_picture(pic, grid);
    EXPECT_EQ(grid.at(0, 0).ch, U'a');
    EXPECT_EQ(grid.at(79, 23).ch, U'b');
    for (int c = 0; c < 80; ++c) EXPECT_NE(grid.at(c, 23).ch, U'c') << c;
}

TEST_F(TextScreenFixture, TooSmallSaysSoInTheMiddleRow) {
    // One column short is enough to refuse the picture, even with all 25 rows available.
    grid.resize(79, 25);
    put(0, 0, 'Q', 0x07);
    terminal::draw_text_picture(pic, grid);
    std::string middle;
    int lit_rows = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        std::string line;
        // Narrowing to char suits the message's plain ASCII text and blanks.
        for (int c = 0; c < grid.cols(); ++c) line += static_cast<char>(grid.at(c, r).ch);
        if (line.find_first_not_of(' ') != std::string::npos) {
            ++lit_rows;
            // The middle of 25 rows is 25 / 2 = 12, counting from 0.
            if (r == 12) middle = line;
        }
    }
    EXPECT_EQ(lit_rows, 1);
    EXPECT_NE(middle.find("too small"), std::string::npos) << middle;
    // The size asked for has 24 rows, not 25, as the screen may be shown without its last row.
    EXPECT_NE(middle.find("80 x 24"), std::string::npos) << middle;
}

TEST(TooSmall, GraphicsNamesItsOwnSmallestSize) {
    std::vector<std::uint8_t> pixels(640 * 480, 3);
    CellGrid grid;
    // 40 columns are enough for graphics but 5 rows are one too few for the 16 x 6 minimum. The
    // message is then in row 5 / 2 = 2.
    grid.resize(40, 5);
    terminal::draw_graphics_picture({pixels.data(), 640, 480, distinct_colours()}, grid);
    std::string line;
    for (int c = 0; c < grid.cols(); ++c) line += static_cast<char>(grid.at(c, 2).ch);
    EXPECT_NE(line.find("16 x 6"), std::string::npos) << line;
}

// The message is longer than the ten columns, so it is cut at the right edge and keeps its
// beginning. Calling draw_too_small directly also shows that the size named is the one passed in.
TEST(TooSmall, ANarrowTerminalShowsWhatFits) {
    CellGrid grid;
    grid.resize(10, 3);
    terminal::draw_too_small(grid, 80, 25);
    std::string line;
    for (int c = 0; c < 10; ++c) line += static_cast<char>(grid.at(c, 1).ch);
    EXPECT_EQ(line, terminal::too_small_message(80, 25).substr(0, 10));
}

}  // namespace
