/*
 * Checks the mapping from code page 437 bytes to ASCII in two ways: a table of chosen characters,
 * then sweeps over all 256 codes that test a rule instead of single values.
 */
#include "frontends/terminal/ascii_stand_in.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/video/cp437.hpp"

namespace {

TEST(AsciiStandIn, Table) {
    const struct {
        unsigned char c;
        char want;
        const char* what;
    } cases[] = {
        {'A', 'A', "ASCII as itself"},
        {' ', ' ', "blank"},
        {'~', '~', "last printable"},
        {0x00, ' ', "blank glyph 00h"},
        {0xFF, ' ', "blank glyph FFh"},
        {0x7F, '?', "house"},
        {0x01, '?', "smiley"},
        {0x1A, '?', "arrow"},
        {0xDA, '+', "corner"},
        {0xBF, '+', "corner"},
        {0xC0, '+', "corner"},
        {0xD9, '+', "corner"},
        {0xC9, '+', "double corner"},
        {0xC5, '+', "crossing"},
        {0xB4, '+', "tee"},
        {0xCE, '+', "double crossing"},
        {0xC4, '-', "line"},
        {0xCD, '-', "double line"},
        {0xB3, '|', "upright"},
        {0xBA, '|', "double upright"},
        {0xB0, '.', "light shade"},
        {0xB1, ':', "shade"},
        {0xB2, '#', "dark shade"},
        {0xDB, '#', "full block"},
        {0xDF, '#', "upper half block"},
        {0x80, 'C', "C cedilla"},
        {0x82, 'e', "e acute"},
        {0x8E, 'A', "A umlaut"},
        {0x98, 'y', "y umlaut"},
        {0x9A, 'U', "U umlaut"},
        {0xA4, 'n', "n tilde"},
        {0xA5, 'N', "N tilde"},
        {0x91, '?', "ae"},
        {0x9C, '?', "pound"},
        {0xE1, '?', "sharp s"},
        {0xE3, '?', "pi"},
        {0xFE, '?', "square"},
    };
    // The cast to int prints the code as a number; an unsigned char would be streamed as a raw
    // character.
    for (const auto& k : cases) EXPECT_EQ(terminal::cp437_to_ascii(k.c), k.want) << k.what << " " << int(k.c);
}

TEST(AsciiStandIn, EveryCharacterIsPrintableAscii) {
    // The counter is an int because an unsigned char wraps from 255 to 0 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c) {
        const char a = terminal::cp437_to_ascii(static_cast<unsigned char>(c));
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << c;
    }
}

TEST(AsciiStandIn, EveryBoxLineIsAPlusMinusOrBar) {
    int lines = 0;
    for (int c = 0; c < 256; ++c) {
        const char32_t u = pc::cp437_to_unicode(static_cast<unsigned char>(c));
        // Unicode box drawing is 2500h to 257Fh. Shades and blocks start at 2580h, so B0h and DBh
        // are passed over here.
        if (u < 0x2500 || u > 0x257F) continue;
        ++lines;
        EXPECT_NE(std::string_view("+-|").find(terminal::cp437_to_ascii(static_cast<unsigned char>(c))),
                  std::string_view::npos)
            << c;
    }
    // Codes B3h to DAh are the box lines, DAh - B3h + 1 = 40. Without this count the loop would
    // pass even if it matched nothing.
    EXPECT_EQ(lines, 40);
}

}  // namespace
