/*
 * Checks how colour numbers become the RGB values a monitor shows. On VGA a colour number selects
 * a palette register, whose value selects a DAC entry, and that entry gives the colour; on EGA the
 * register value itself is read as colour bits, by rules that depend on the number of lines. The
 * first tests look at the defaults after a mode set, the next ones write DAC entries and palette
 * registers directly, and later ones go through library calls on a machine started by
 * colours_after.
 */
#include <gtest/gtest.h>

#include <functional>

#include "case_name.hpp"
#include "modes.hpp"
#include "platform/library/services.hpp"
#include "platform/machine/machine.hpp"
#include "platform/video/graphics_adapter.hpp"
#include "platform/video/palette.hpp"

namespace {

// Values are 0xRRGGBB. Colour 6 breaks the pattern: its green is 55 instead of AA, which makes it
// brown rather than dark yellow.
const std::array<std::uint32_t, 16> standard = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct ModeCase {
    const char* name;
    pc::VideoMode mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class DefaultColours : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DefaultColours, AreTheSixteenStandardColours) {
    pc::GraphicsAdapter g;
    g.set_mode(GetParam().mode);
    EXPECT_EQ(standard, g.colour_table());
}

INSTANTIATE_TEST_SUITE_P(Modes, DefaultColours,
                         ::testing::Values(ModeCase{"vga480", gfx_test::vga_640x480()},
                                           ModeCase{"vga350", gfx_test::vga_640x350()},
                                           ModeCase{"vga200", gfx_test::vga_640x200()},
                                           ModeCase{"ega350", gfx_test::ega_640x350()},
                                           ModeCase{"ega200", gfx_test::ega_640x200()}),
                         case_name::by(&ModeCase::name));

TEST(DefaultPalette, RegistersByLineMode) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::vga_640x480());
    // Colours 8 to 15 use 0x38 to 0x3F, and colour 6 uses 0x14 because 0x06 would show dark yellow
    // in this mode.
    const std::uint8_t high[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(high[c], g.palette_register(c)) << c;
    g.set_mode(gfx_test::ega_640x200());
    // At 200 lines bit 4 is the intensity bit, so colours 8 to 15 are 0 to 7 with 0x10 added.
    const std::uint8_t low[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(low[c], g.palette_register(c)) << c;
}

TEST(DefaultDac, EgaTableAndCgaTable) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::vga_640x480());
    struct Entry {
        int index;
        int r, g, b;
    };
    // A primary bit adds 42 and a secondary bit 21: 0x2D has both bits of red and of blue set,
    // giving 63, 0, 63.
    for (const Entry e : {Entry{0x06, 42, 42, 0}, Entry{0x14, 42, 21, 0}, Entry{0x38, 21, 21, 21},
                          Entry{0x3F, 63, 63, 63}, Entry{0x2D, 63, 0, 63}}) {
        EXPECT_EQ(e.r, g.dac(e.index).r) << e.index;
        EXPECT_EQ(e.g, g.dac(e.index).g) << e.index;
        EXPECT_EQ(e.b, g.dac(e.index).b) << e.index;
    }
    EXPECT_EQ(0, g.dac(64).r + g.dac(64).g + g.dac(64).b);
    g.set_mode(gfx_test::vga_640x200());
    // Green is lowered to make brown only without intensity: 0x06 gives 42, 21, 0 but 0x16 gives
    // 63, 63, 21. 0x0E differs from 0x06 in bit 3 alone and shows the same brown.
    for (const Entry e : {Entry{0x06, 42, 21, 0}, Entry{0x16, 63, 63, 21}, Entry{0x14, 63, 21, 21},
                          Entry{0x0E, 42, 21, 0}, Entry{0x3F, 63, 63, 63}}) {
        EXPECT_EQ(e.r, g.dac(e.index).r) << e.index;
        EXPECT_EQ(e.g, g.dac(e.index).g) << e.index;
        EXPECT_EQ(e.b, g.dac(e.index).b) << e.index;
    }
}

struct EgaValue {
    std::uint8_t value;
    int line_mode;
    std::uint32_t rgb;
};

TEST(EgaMonitor, ReadsPaletteValuesByLineMode) {
    const EgaValue cases[] = {
        {0x14, 350, 0xAA5500},                         // rgbRGB: secondary green + primary red: brown
        {0x14, 200, 0xFF5555},                         // RGBI: red with intensity: light red
        {0x06, 350, 0xAAAA00},                         // primary red + green: dark yellow
        {0x06, 200, 0xAA5500},                         // RGBI without intensity: brown
        {0x16, 200, 0xFFFF55}, {0x0E, 200, 0xAA5500},  // bit 3 ignored at 200 lines
        {0x21, 200, 0x0000AA},                         // bit 5 ignored at 200 lines
        {0x38, 350, 0x555555}, {0x38, 480, 0x555555}, {0x3F, 350, 0xFFFFFF}, {0x09, 350, 0x0000FF},
    };
    for (const EgaValue& c : cases)
        EXPECT_EQ(c.rgb, pc::ega_palette_rgb(c.value, c.line_mode)) << int(c.value) << " at " << c.line_mode;
}

TEST(DacTo8Bit, CopiesTopBitsDown) {
    EXPECT_EQ(0x00, pc::dac_to_8bit(0));
    // Six bits become eight by repeating the top two at the bottom: 21 is 010101, which gives
    // 01010101, or 0x55.
    EXPECT_EQ(0x55, pc::dac_to_8bit(21));
    EXPECT_EQ(0xAA, pc::dac_to_8bit(42));
    EXPECT_EQ(0xFF, pc::dac_to_8bit(63));
}

// Colour registers 0..15 are DAC entries 0..15, but the default palette shows
// entries 0..5, 7, 20 and 56..63, so only colours 0..5 and 7 follow.
TEST(DacWrite, OnVgaChangesOnlyColoursZeroToFiveAndSeven) {
    for (int n = 0; n < 16; ++n) {
        // A fresh adapter each time keeps one entry's change out of the next check.
        pc::GraphicsAdapter g;
        g.set_mode(gfx_test::vga_640x480());
        const auto gen = g.colour_generation();
        g.set_dac(n, {63, 0, 63});
        // The generation rises even for entries that no colour shows, such as 6.
        EXPECT_GT(g.colour_generation(), gen);
        const auto table = g.colour_table();
        const bool follows = n <= 5 || n == 7;
        for (int c = 0; c < 16; ++c) {
            const std::uint32_t want = (follows && c == n) ? 0xFF00FF : standard[c];
            EXPECT_EQ(want, table[c]) << "register " << n << ", colour " << c;
        }
    }
}

TEST(DacWrite, ReachesColoursThroughTheirPaletteRegister) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::vga_640x480());
    g.set_dac(20, {0, 63, 0});  // what colour 6 shows
    g.set_dac(63, {10, 20, 30});
    EXPECT_EQ(0x00FF00u, g.colour_table()[6]);
    // 10, 20 and 30 widen to 0x28, 0x51 and 0x79, so colour 15 becomes 0x285179.
    EXPECT_EQ((std::uint32_t{pc::dac_to_8bit(10)} << 16) | (pc::dac_to_8bit(20) << 8) | pc::dac_to_8bit(30),
              g.colour_table()[15]);
}

TEST(DacWrite, KeepsSixBitsPerComponent) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::vga_640x480());
    // The low six bits are kept: 85 becomes 21, 170 becomes 42 and 255 becomes 63. Clamping would
    // give 63 for all three.
    g.set_dac(1, {64 + 21, 128 + 42, 255});
    EXPECT_EQ(21, g.dac(1).r);
    EXPECT_EQ(42, g.dac(1).g);
    EXPECT_EQ(63, g.dac(1).b);
}

TEST(DacWrite, IgnoredWithoutADac) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::ega_640x350());
    g.set_dac(1, {63, 63, 63});
    EXPECT_EQ(standard, g.colour_table());
}

TEST(DacWrite, ModeSetReloadsTheDefaults) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::vga_640x480());
    g.set_dac(3, {1, 2, 3});
    g.set_palette_register(0, 0x3F);
    // Setting the mode that is already active must still undo both changes.
    g.set_mode(gfx_test::vga_640x480());
    EXPECT_EQ(standard, g.colour_table());
}

// The colours a monitor shows after the program's calls, on a fresh machine in the
// adapter's graphics mode `mode`.
std::array<std::uint32_t, 16> colours_after(pc::Adapter adapter, int mode, const std::function<void()>& calls) {
    pc::Settings settings;
    settings.adapter = adapter;
    pc::Machine m(settings);
    m.run(
        [&] {
            int driver = 0, hi = 0;
            pc::initgraph(&driver, &hi, "");
            // This replaces whatever mode initgraph chose, so calls starts from the defaults of
            // the mode under test.
            pc::setgraphmode(mode);
            calls();
        },
        nullptr);
    return m.graphics().colour_table();
}

struct BkCase {
    pc::Adapter adapter;
    int mode;
    int c;
    std::uint32_t background;
};

TEST(SetBkColor, BackgroundTakesThatColoursRegister) {
    const BkCase cases[] = {
        {pc::Adapter::vga, 2, 6, 0xAA5500},  {pc::Adapter::vga, 2, 9, 0x5555FF}, {pc::Adapter::ega, 1, 14, 0xFFFF55},
        {pc::Adapter::ega, 0, 12, 0xFF5555}, {pc::Adapter::ega, 0, 6, 0xAA5500}, {pc::Adapter::vga, 2, 0, 0x000000},
    };
    for (const BkCase& k : cases) {
        std::uint64_t colours = 0, pixels = 0;
        bool colours_changed = false, pixels_unchanged = false;
        const auto table = colours_after(k.adapter, k.mode, [&] {
            // Starting from background 3 makes the next call a real change in each case, even for
            // colour 0, which is the default background.
            pc::setbkcolor(3);
            const pc::GraphicsAdapter& g = pc::current_machine().graphics();
            colours = g.colour_generation();
            pixels = g.pixel_generation();
            pc::setbkcolor(k.c);
            // These results are taken inside the run, because the machine and its adapter are gone
            // once colours_after returns.
            colours_changed = g.colour_generation() > colours;
            pixels_unchanged = g.pixel_generation() == pixels;
        });
        EXPECT_EQ(k.background, table[0]) << k.c;
        EXPECT_TRUE(colours_changed);
        EXPECT_TRUE(pixels_unchanged) << "no redraw needed";
        for (int c = 1; c < 16; ++c) EXPECT_EQ(standard[c], table[c]);
    }
}

TEST(SetBkColor, FollowsTheDacEntryOfThatRegister) {
    const auto table = colours_after(pc::Adapter::vga, 2, [] {
        // Register 0 now names DAC entry 2, the same as colour 2's register, so the write that
        // follows turns both blue.
        pc::setbkcolor(2);
        pc::setrgbpalette(2, 0, 0, 63);
    });
    EXPECT_EQ(0x0000FFu, table[0]);
    EXPECT_EQ(0x0000FFu, table[2]);
}

TEST(SetRgbPalette, KeepsSixBitsPerComponentAndDoesNothingOnEga) {
    // The components reduce to 21, 42 and 63, which show as 55, AA and FF.
    EXPECT_EQ(0x55AAFFu, colours_after(pc::Adapter::vga, 2, [] { pc::setrgbpalette(1, 64 + 21, 128 + 42, 255); })[1]);
    EXPECT_EQ(standard, colours_after(pc::Adapter::ega, 1, [] { pc::setrgbpalette(1, 63, 63, 63); }));
}

TEST(MonoMonitor, ShowsGreysInBrightnessOrder) {
    pc::GraphicsAdapter g;
    g.set_mode(gfx_test::ega_mono_640x350());
    const auto t = g.colour_table();
    for (std::uint32_t c : t) {
        // A grey has equal red, green and blue, which is why the low byte alone can stand for
        // brightness further down.
        EXPECT_EQ((c >> 16) & 255, c & 255);
        EXPECT_EQ((c >> 8) & 255, c & 255);
    }
    EXPECT_EQ(0u, t[0]);
    EXPECT_EQ(0xFFFFFFu, t[15]);
    EXPECT_LT(t[1] & 255, t[9] & 255);
    EXPECT_LT(t[7] & 255, t[15] & 255);
}

}  // namespace
