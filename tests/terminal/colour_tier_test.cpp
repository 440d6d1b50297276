#include "frontends/terminal/colour_tier.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using terminal::ColourTier;

// Cube levels are 0, 95, 135, 175, 215 and 255, and the index is 16 + 36r + 6g + b. AA5500h is
// 170/85/0, nearest to 175/95/0, so 16 + 36*3 + 6*1 = 130. For 808080h the ramp has 128 exactly at
// 244, while the cube's nearest is 135.
TEST(ColourTierMapping, Palette256NearestOfCubeAndGreys) {
    const struct {
        std::uint32_t rgb;
        std::uint32_t want;
    } cases[] = {
        {0x000000, 16},  {0xFFFFFF, 231}, {0xFF0000, 196},
        {0x00FF00, 46},  {0x0000FF, 21},  {0x5F87AF, 67},   // exactly on the cube
        {0x080808, 232}, {0xEEEEEE, 255}, {0x808080, 244},  // the grey ramp beats the cube
        {0xAA5500, 130},                                    // brown: 175/95/0 is the nearest cube colour
        {0x2F2F2F, 236},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal::terminal_colour(ColourTier::palette256, c.rgb), c.want) << std::hex << c.rgb;
}

TEST(ColourTierMapping, EveryIndexMapsBackToItself) {
    // Starts at 16 because terminals let users redefine the first 16 colours.
    for (int i = 16; i < 256; ++i) {
        const std::uint32_t rgb = terminal::xterm256_rgb(i);
        const std::uint32_t back = terminal::terminal_colour(ColourTier::palette256, rgb);
        // 16 and 231 are also ends of the grey ramp's neighbours; the colour must match exactly.
        EXPECT_EQ(terminal::xterm256_rgb(static_cast<int>(back)), rgb) << i;
    }
}

TEST(ColourTierMapping, Ansi16IsTheNearestPcColour) {
    const struct {
        std::uint32_t rgb;
        std::uint32_t want;
    } cases[] = {
        {0x000000, 0},  {0x0000AA, 1}, {0xAA5500, 6},  {0xAAAAAA, 7}, {0x555555, 8}, {0xFFFF55, 14},
        {0xFFFFFF, 15}, {0x0000B0, 1}, {0xF0F0F0, 15}, {0x202020, 0}, {0xA05010, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal::terminal_colour(ColourTier::ansi16, c.rgb), c.want) << std::hex << c.rgb;
    // Each of the PC's standard colours is its own nearest.
    constexpr std::uint32_t pc_standard[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(terminal::terminal_colour(ColourTier::ansi16, pc_standard[n]), static_cast<std::uint32_t>(n)) << n;
}

// Bright colours add 8 to the PC number and move to the 90 and 100 ranges: 14 is 8 + 6, ANSI 3, so
// 93; 9 is 8 + 1, ANSI 4, so 104. With neither colour set nothing is written.
TEST(ColourTierSequences, OneSgrPerChange) {
    const struct {
        ColourTier tier;
        bool set_fg;
        std::uint32_t fg;
        bool set_bg;
        std::uint32_t bg;
        const char* want;
    } cases[] = {
        {ColourTier::direct24, true, 0xFF8000, true, 0x000010, "\x1b[38;2;255;128;0;48;2;0;0;16m"},
        {ColourTier::direct24, false, 0, true, 0xAA5500, "\x1b[48;2;170;85;0m"},
        {ColourTier::palette256, true, 196, false, 0, "\x1b[38;5;196m"},
        {ColourTier::palette256, true, 16, true, 231, "\x1b[38;5;16;48;5;231m"},
        // PC order to ANSI order: PC 1 (blue) is ANSI 4, PC 4 (red) is ANSI 1, PC 6 (brown) is ANSI 3.
        {ColourTier::ansi16, true, 1, true, 4, "\x1b[34;41m"},
        {ColourTier::ansi16, true, 6, false, 0, "\x1b[33m"},
        {ColourTier::ansi16, true, 14, true, 9, "\x1b[93;104m"},
        {ColourTier::ansi16, false, 0, false, 0, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        terminal::append_colours(out, c.tier, c.set_fg, c.fg, c.set_bg, c.bg);
        EXPECT_EQ(out, c.want);
    }
}

}  // namespace
