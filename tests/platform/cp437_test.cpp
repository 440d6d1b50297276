/*
 * Checks the conversion between code page 437 bytes and Unicode both ways: sample pairs, a round
 * trip of bytes 1 to 255, and reverse lookups of substitutes and of characters with no byte.
 */
#include <gtest/gtest.h>

#include "platform/video/cp437.hpp"

namespace {

TEST(Cp437, DisplayFormsIncludeTheIbmGlyphs) {
    struct Case {
        unsigned char c;
        char32_t u;
    };
    const Case cases[] = {{0x00, 0x0000}, {0x01, 0x263A}, {0x1F, 0x25BC}, {'A', 'A'},
                          {0x7F, 0x2302}, {0x80, 0x00C7}, {0xB3, 0x2502}, {0xC4, 0x2500},
                          {0xDA, 0x250C}, {0xD9, 0x2518}, {0xE1, 0x00DF}, {0xFF, 0x00A0}};
    for (const Case& c : cases) EXPECT_EQ(pc::cp437_to_unicode(c.c), c.u) << int(c.c);
}

TEST(Cp437, EveryByteRoundTrips) {
    // Byte 0 stays out of the round trip; only its forward mapping is pinned, in the table above.
    for (int c = 1; c < 256; ++c) {
        const auto back = pc::unicode_to_cp437(pc::cp437_to_unicode(static_cast<unsigned char>(c)));
        ASSERT_TRUE(back.has_value()) << c;
        EXPECT_EQ(*back, c);
    }
}

TEST(Cp437, AlternativeFormsAndMissingCharacters) {
    EXPECT_EQ(pc::unicode_to_cp437(0x03B2), 0xE1);           // beta for sharp s
    EXPECT_EQ(pc::unicode_to_cp437(0x2126), 0xEA);           // ohm sign for omega
    EXPECT_FALSE(pc::unicode_to_cp437(0x20AC).has_value());  // euro
    EXPECT_FALSE(pc::unicode_to_cp437(0x4E2D).has_value());
    // Byte 0x0A stands for a glyph, so the line feed character has no byte.
    EXPECT_FALSE(pc::unicode_to_cp437(0x0A).has_value());
}

}  // namespace
