/*
 * Checks the three bitmap fonts by reading their tables directly. The tests walk all_fonts and
 * reach each character's rows through glyph(), so one set of checks serves all the heights; a few
 * 8x8 glyphs are also compared byte for byte.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/video/fonts/fonts.hpp"

namespace {

struct FontView {
    const char* name;
    const std::uint8_t* table;
    int height;
};

const FontView all_fonts[] = {{"8x8", pc::font8x8, 8}, {"8x14", pc::font8x14, 14}, {"8x16", pc::font8x16, 16}};

// A glyph is one byte per row, eight pixels wide, and glyphs follow each other in code order: 'A'
// (65) in the 8x16 font starts at byte 65 * 16 = 1040. The code must be 0..255.
const std::uint8_t* glyph(const FontView& f, int code) { return f.table + code * f.height; }

int set_bits(std::uint8_t b) { return __builtin_popcount(b); }

TEST(Font8x8, KnownGlyphs) {
    const std::array<std::uint8_t, 8> smiley = {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E};
    const std::array<std::uint8_t, 8> letter_a = {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};
    EXPECT_EQ(0, std::memcmp(pc::font8x8 + 8 * 1, smiley.data(), 8));
    EXPECT_EQ(0, std::memcmp(pc::font8x8 + 8 * 'A', letter_a.data(), 8));
    EXPECT_EQ(0xFF, pc::font8x8[8 * 0xDB]) << "full block starts with a full row";
}

TEST(Fonts, BlanksAreEmptyAndOthersAreNot) {
    for (const FontView& f : all_fonts) {
        for (int code : {0x00, 0x20, 0xFF}) {
            int bits = 0;
            for (int r = 0; r < f.height; ++r) bits += set_bits(glyph(f, code)[r]);
            EXPECT_EQ(0, bits) << f.name << " code " << code;
        }
        // The int{} around the letters gives the list a single element type, which the loop needs.
        for (int code : {0x01, int{'A'}, int{'x'}, 0xB3, 0xC4, 0xDB}) {
            int bits = 0;
            for (int r = 0; r < f.height; ++r) bits += set_bits(glyph(f, code)[r]);
            EXPECT_GT(bits, 0) << f.name << " code " << code;
        }
    }
}

TEST(Fonts, BoxDrawingReachesTheCellEdges) {
    for (const FontView& f : all_fonts) {
        // C4h: horizontal line, one full-width row.
        int full_rows = 0;
        for (int r = 0; r < f.height; ++r) full_rows += glyph(f, 0xC4)[r] == 0xFF;
        EXPECT_EQ(1, full_rows) << f.name;
        // B3h: vertical line through every row, so stacked cells join up.
        for (int r = 0; r < f.height; ++r) EXPECT_NE(0, glyph(f, 0xB3)[r]) << f.name << " row " << r;
        // DBh: the full block.
        for (int r = 0; r < f.height; ++r) EXPECT_EQ(0xFF, glyph(f, 0xDB)[r]) << f.name << " row " << r;
    }
}

TEST(Fonts, GlyphsAreDistinct) {
    for (const FontView& f : all_fonts) {
        // Counts pairs, not glyphs: each pair is compared once, so three equal bitmaps add 3 and a
        // fourth equal one would make it 6.
        int duplicates = 0;
        for (int a = 0; a < 256; ++a)
            for (int b = a + 1; b < 256; ++b)
                if (std::memcmp(glyph(f, a), glyph(f, b), f.height) == 0) ++duplicates;
        // Only the three blanks 00h, 20h and FFh share a bitmap: three pairs.
        EXPECT_EQ(3, duplicates) << f.name;
    }
}

}  // namespace
