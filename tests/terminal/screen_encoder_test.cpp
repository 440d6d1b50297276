/*
 * Replays what ScreenEncoder writes into a VtModel and checks that the model then shows the
 * encoded grid. A test fills a CellGrid, encodes it into a string, feeds that string to the model
 * and compares the two under the tier and charset in use. The encoder writes only what differs
 * from the frame before, so an encoder and the model that follows it must see the same frames in
 * the same order. A fresh model takes a single frame's output where its moves, glyphs and colour
 * sets are counted, or where that output must draw the whole screen by itself.
 */
#include "frontends/terminal/screen_encoder.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "case_name.hpp"
#include "vt_model.hpp"

namespace settings {

// Where GoogleTest looks for how to show a tier, beside the type.
static const char* tier_name(ColourTier t) {
    // There is no default, so a compiler that warns about unhandled enumerators can point at a
    // tier added later; the return below serves a value outside these three.
    switch (t) {
    case ColourTier::direct24: return "direct24";
    case ColourTier::palette256: return "palette256";
    case ColourTier::ansi16: return "ansi16";
    }
    return "unknown";
}

static void PrintTo(ColourTier t, std::ostream* os) { *os << tier_name(t); }

}  // namespace settings

namespace {

using terminal::Cell;
using terminal::CellGrid;
using terminal::Charset;
using terminal::ColourTier;
using terminal::ScreenEncoder;
using terminal_test::shows;
using terminal_test::VtColour;
using terminal_test::VtModel;

// Mixes blanks, half blocks and letters, so that a frame holds the kinds of cell the encoder
// treats differently. Cell (1, 0) gets a half block, (2, 0) the letter C, and (5, 1) a blank, as 5
// + 1 divides by 3.
CellGrid patterned(int cols, int rows) {
    CellGrid g;
    g.resize(cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Cell& cell = g.at(c, r);
            cell.ch =
                (c + r) % 3 == 0 ? U' ' : (c % 2 ? terminal::upper_half_block : U'A' + static_cast<char32_t>(c % 26));
            // The two parts share no bits, so they add without a carry: an odd row and an odd
            // column give 0x0000AA + 0xFFFF55 = 0xFFFFFF, an even pair gives black.
            cell.fg = 0x0000AA * static_cast<std::uint32_t>(r % 2) + 0xFFFF55 * static_cast<std::uint32_t>(c % 2);
            cell.bg = (c / 4) % 2 ? 0xAA5500 : 0x000000;
        }
    return g;
}

class EncoderByTier : public ::testing::TestWithParam<ColourTier> {};

TEST_P(EncoderByTier, FirstFrameDrawsEveryCellAndAnUnchangedFrameWritesNothing) {
    CellGrid g = patterned(23, 7);
    ScreenEncoder enc(GetParam());
    std::string out;
    enc.encode(g, out);
    VtModel vt(23, 7);
    vt.feed(out);
    EXPECT_TRUE(shows(vt, g, GetParam()));

    // The grid has not changed, so not even a cursor move or a colour reset may be written.
    std::string again;
    enc.encode(g, again);
    EXPECT_EQ(again, "");
}

// One encoder and one model live through all 60 frames, so a wrong idea of the cursor, the colours
// or an old cell carries over and shows in a later frame. The fixed seed gives the same random
// numbers on each run.
TEST_P(EncoderByTier, RandomChangesReplayToTheSameScreen) {
    const ColourTier tier = GetParam();
    const std::uint32_t palette[] = {0x000000, 0xFFFFFF, 0x123456, 0xAA5500, 0x55FF55, 0x0000AA, 0x808080};
    const char32_t glyphs[] = {U' ', U'x', terminal::upper_half_block, U'\u2554', U'\u00e9'};
    std::mt19937 rng(7);
    CellGrid g = patterned(31, 9);
    ScreenEncoder enc(tier);
    VtModel vt(31, 9);
    for (int frame = 0; frame < 60; ++frame) {
        // Between 0 and 39 changes, so a frame may have none, and a cell may be hit twice or be
        // given what it already held.
        const int changes = static_cast<int>(rng() % 40);
        for (int k = 0; k < changes; ++k) {
            Cell& c = g.at(static_cast<int>(rng() % 31), static_cast<int>(rng() % 9));
            c.ch = glyphs[rng() % 5];
            c.fg = palette[rng() % 7];
            c.bg = palette[rng() % 7];
        }
        std::string out;
        enc.encode(g, out);
        vt.feed(out);
        ASSERT_TRUE(shows(vt, g, tier)) << "frame " << frame;
    }
}

// On an ASCII terminal: each cell's stand-in, and nothing but printable ASCII
// and escape sequences, whatever the cells hold.
TEST_P(EncoderByTier, AsciiCharsetWritesTheStandIns) {
    const ColourTier tier = GetParam();
    const std::uint32_t palette[] = {0x000000, 0xFFFFFF, 0x123456, 0xAA5500, 0x55FF55};
    const char32_t glyphs[] = {U' ', U'x', terminal::upper_half_block, U'\u2554', U'\u00e9'};
    const char stand_ins[] = {' ', 'x', '+', 'e', '\x7f', '\x01', '\xe9'};
    std::mt19937 rng(11);
    CellGrid g = patterned(29, 8);
    ScreenEncoder enc(tier, Charset::ascii);
    VtModel vt(29, 8);
    for (int frame = 0; frame < 40; ++frame) {
        const int changes = static_cast<int>(rng() % 30) + (frame == 0 ? 29 * 8 : 0);
        for (int k = 0; k < changes; ++k) {
            Cell& c = g.at(static_cast<int>(rng() % 29), static_cast<int>(rng() % 8));
            c.ch = glyphs[rng() % 5];
            c.ascii = stand_ins[rng() % 7];
            c.ascii_blank_in_fg = rng() % 3 == 0;
            c.fg = palette[rng() % 5];
            c.bg = palette[rng() % 5];
        }
        std::string out;
        enc.encode(g, out);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto b = static_cast<unsigned char>(out[i]);
            // Line feeds and carriage returns fail here too, so the cursor has to be moved by
            // escape sequences alone.
            ASSERT_TRUE(b == 0x1B || (b >= 0x20 && b < 0x7F)) << "byte " << int(b) << " in frame " << frame;
        }
        vt.feed(out);
        ASSERT_TRUE(shows(vt, g, tier, Charset::ascii)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Tiers, EncoderByTier,
                         ::testing::Values(ColourTier::direct24, ColourTier::palette256, ColourTier::ansi16),
                         case_name::by(settings::tier_name));

// A case changes the glyph of the cell at col, row of a 40 x 12 grid, and with new_colour both of
// its colours as well.
struct OneChange {
    const char* what;
    int col, row;
    bool new_colour;
};

void PrintTo(const OneChange& p, std::ostream* os) { *os << p.col << ',' << p.row; }

class EncoderOneCell : public ::testing::TestWithParam<OneChange> {};

// The second frame's output goes to two models: counted starts empty, so its counters hold that
// frame alone, while vt already has the first frame and must end up showing the whole grid.
TEST_P(EncoderOneCell, WritesOneMoveAndOneCell) {
    const OneChange& p = GetParam();
    CellGrid g = patterned(40, 12);
    ScreenEncoder enc(ColourTier::direct24);
    std::string first;
    enc.encode(g, first);
    VtModel vt(40, 12);
    vt.feed(first);

    Cell& c = g.at(p.col, p.row);
    // patterned never uses this glyph, so the cell differs from the first frame wherever it lies.
    c.ch = U'#';
    if (p.new_colour) {
        c.fg = 0x112233;
        c.bg = 0x445566;
    }
    std::string out;
    enc.encode(g, out);
    VtModel counted(40, 12);
    counted.feed(out);
    vt.feed(out);
    EXPECT_EQ(counted.moves, 1);
    EXPECT_EQ(counted.glyphs, 1);
    // With the old colours a set is needed only if the first frame left others active, so none or
    // one will do. With new ones, foreground and background must come in a single set.
    EXPECT_LE(counted.colour_sets, 1);
    if (p.new_colour) { EXPECT_EQ(counted.colour_sets, 1); }
    EXPECT_TRUE(shows(vt, g, ColourTier::direct24));
}

// The corners and the last column are where an index off by one would show: column 39 is the last
// of 40, row 11 the last of 12.
INSTANTIATE_TEST_SUITE_P(Places, EncoderOneCell,
                         ::testing::Values(OneChange{"top_left", 0, 0, false}, OneChange{"middle", 17, 5, true},
                                           OneChange{"last_column", 39, 3, true},
                                           OneChange{"bottom_right", 39, 11, false},
                                           OneChange{"bottom_left", 0, 11, true}),
                         case_name::by(&OneChange::what));

// Columns 5 to 8 go out as one run: a, b, the unchanged blank at 7, then c. That makes four glyphs
// after one move, though only three cells changed.
TEST(Encoder, NearbyChangesInARowShareOneMove) {
    CellGrid g;
    g.resize(30, 4);
    ScreenEncoder enc(ColourTier::ansi16);
    std::string out;
    enc.encode(g, out);
    g.at(5, 2).ch = U'a';
    g.at(6, 2).ch = U'b';
    g.at(8, 2).ch = U'c';  // one blank between: rewriting it is cheaper than a move
    out.clear();
    enc.encode(g, out);
    VtModel vt(30, 4);
    vt.feed(out);
    EXPECT_EQ(vt.moves, 1);
    EXPECT_EQ(vt.glyphs, 4);
}

// A blank shows nothing but its background, so a new foreground alone must not count as a change.
TEST(Encoder, ABlankIgnoresItsForeground) {
    CellGrid g;
    g.resize(10, 3);
    ScreenEncoder enc(ColourTier::direct24);
    std::string out;
    enc.encode(g, out);
    g.at(4, 1).fg = 0xFF0000;  // still a blank on black
    out.clear();
    enc.encode(g, out);
    EXPECT_EQ(out, "");
}

// Both redraws are fed to fresh models, so a cell the encoder skipped would be missing: 12 x 5
// gives 60 glyphs and 14 x 6 gives 84.
TEST(Encoder, ForgetAndResizeRedrawEverything) {
    CellGrid g = patterned(12, 5);
    ScreenEncoder enc(ColourTier::palette256);
    std::string out;
    enc.encode(g, out);

    // Without this call the unchanged grid would encode to nothing.
    enc.forget();
    out.clear();
    enc.encode(g, out);
    VtModel after_forget(12, 5);
    after_forget.feed(out);
    EXPECT_EQ(after_forget.glyphs, 60);
    EXPECT_TRUE(shows(after_forget, g, ColourTier::palette256));

    // No forget here: the new size alone has to make the encoder drop the old frame.
    g = patterned(14, 6);
    out.clear();
    enc.encode(g, out);
    VtModel after_resize(14, 6);
    after_resize.feed(out);
    EXPECT_EQ(after_resize.glyphs, 84);
    EXPECT_TRUE(shows(after_resize, g, ColourTier::palette256));
}

// In ASCII a half block becomes a blank, which has only a background to show, so ascii_blank_in_fg
// picks the colour: the second cell turns 0xAA0000, its foreground, and the third keeps 0x00AA00.
// In UTF-8 both keep their block and their background, whatever the flag says.
TEST(Encoder, EachCharsetShowsItsOwnRendering) {
    CellGrid g;
    g.resize(3, 1);
    g.at(0, 0) = Cell{U'\u250c', 0xFFFFFF, 0x0000AA, '+', false};
    g.at(1, 0) = Cell{terminal::upper_half_block, 0xAA0000, 0x00AA00, ' ', true};   // upper half higher
    g.at(2, 0) = Cell{terminal::upper_half_block, 0xAA0000, 0x00AA00, ' ', false};  // lower half higher
    const struct {
        Charset charset;
        char32_t ch[3];
        std::uint32_t bg[3];
    } cases[] = {
        {Charset::utf8,
         {U'\u250c', terminal::upper_half_block, terminal::upper_half_block},
         {0x0000AA, 0x00AA00, 0x00AA00}},
        {Charset::ascii, {U'+', U' ', U' '}, {0x0000AA, 0xAA0000, 0x00AA00}},
    };
    for (const auto& k : cases) {
        ScreenEncoder enc(ColourTier::direct24, k.charset);
        std::string out;
        enc.encode(g, out);
        VtModel vt(3, 1);
        vt.feed(out);
        ASSERT_FALSE(vt.bad);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(vt.at(c, 0).ch, k.ch[c]) << c;
            EXPECT_EQ(vt.at(c, 0).bg, (VtColour{2, k.bg[c]})) << c;
        }
    }
}

// One character for each encoded length, one to four bytes. For two bytes, 0xE9 splits into 00011
// and 101001, which gives C3 A9.
TEST(Encoder, Utf8) {
    const struct {
        char32_t c;
        const char* bytes;
    } cases[] = {
        {U'A', "A"}, {U'\u00e9', "\xc3\xa9"}, {U'\u2580', "\xe2\x96\x80"}, {U'\U0001F600', "\xf0\x9f\x98\x80"}};
    for (const auto& k : cases) {
        std::string s;
        terminal::append_utf8(s, k.c);
        EXPECT_EQ(s, k.bytes);
    }
}

}  // namespace
