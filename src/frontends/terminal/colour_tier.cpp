/*
 * Picks the closest colour that a terminal of a given tier can show and writes the escape sequence
 * that selects it. terminal_colour returns a packed RGB value, a palette index or a PC colour
 * number, depending on the tier. append_colours must be given that value with the same tier,
 * because put_one decodes it by tier.
 */
#include "frontends/terminal/colour_tier.hpp"

#include <array>

namespace terminal {

namespace {

// The position is the colour number: bits 0 to 2 are blue, green and red, bit 3 is brightness.
// put_one relies on this layout.
constexpr std::array<std::uint32_t, 16> pc_colours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// ANSI numbers red as bit 0 and blue as bit 2; the PC the other way round.
constexpr std::array<int, 8> ansi_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<int, 6> cube_levels = {0, 95, 135, 175, 215, 255};

int red(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int blue(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

// The squared distance is enough for comparing, and its largest value, 3 * 255 * 255 = 195075,
// fits an int.
int distance2(std::uint32_t a, std::uint32_t b) {
    const int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

// Switches halfway between neighbouring cube_levels: 154 gives level 2 (135) and 155 gives level 3
// (175).
int nearest_cube_level(int v) {
    if (v < 48) return 0;
    if (v < 115) return 1;
    return (v - 35) / 40;
}

std::uint32_t nearest_256(std::uint32_t rgb) {
    const int ri = nearest_cube_level(red(rgb));
    const int gi = nearest_cube_level(green(rgb));
    const int bi = nearest_cube_level(blue(rgb));
    const int cube = 16 + 36 * ri + 6 * gi + bi;
    const int mean = (red(rgb) + green(rgb) + blue(rgb)) / 3;
    // Rounds to the nearest grey, which run from 8 in steps of 10. A mean of 128 gives step 12,
    // index 244, exactly 128; a mean of 255 would give 25 and is held at 23.
    int grey_step = mean < 8 ? 0 : (mean - 8 + 5) / 10;
    if (grey_step > 23) grey_step = 23;
    const int grey = 232 + grey_step;
    // A tie goes to the cube. For 0x808080 the cube offers 135 in each channel, so the exact grey
    // 244 wins.
    return distance2(rgb, xterm256_rgb(grey)) < distance2(rgb, xterm256_rgb(cube)) ? grey : cube;
}

std::uint32_t nearest_16(std::uint32_t rgb) {
    int best = 0;
    int best_d = distance2(rgb, pc_colours[0]);
    for (int i = 1; i < 16; ++i) {
        const int d = distance2(rgb, pc_colours[i]);
        // Strictly less, so the lower number wins a tie.
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return static_cast<std::uint32_t>(best);
}

// The decimal digits of v (at most 255) at p; the end of them.
char* put_number(char* p, unsigned v) {
    if (v >= 100) *p++ = static_cast<char>('0' + v / 100);
    // Tests v as a whole, so the inner zero of 205 is kept while leading zeros are left out.
    if (v >= 10) *p++ = static_cast<char>('0' + v / 10 % 10);
    *p++ = static_cast<char>('0' + v % 10);
    return p;
}

// One colour's SGR parameters at p; the end of them.
char* put_one(char* p, ColourTier tier, bool background, std::uint32_t colour) {
    switch (tier) {
    case ColourTier::direct24:
        *p++ = background ? '4' : '3';
        *p++ = '8';
        *p++ = ';';
        *p++ = '2';
        *p++ = ';';
        p = put_number(p, (colour >> 16) & 0xFF);
        *p++ = ';';
        p = put_number(p, (colour >> 8) & 0xFF);
        *p++ = ';';
        return put_number(p, colour & 0xFF);
    case ColourTier::palette256:
        *p++ = background ? '4' : '3';
        *p++ = '8';
        *p++ = ';';
        *p++ = '5';
        *p++ = ';';
        return put_number(p, colour & 0xFF);
    case ColourTier::ansi16: {
        // Colour 12, bright red, has low bits 4, which become ANSI 1: 91 as foreground, 101 as
        // background.
        const int ansi = ansi_of_pc[colour & 7];
        const bool bright = (colour & 8) != 0;
        return put_number(p, static_cast<unsigned>((background ? (bright ? 100 : 40) : (bright ? 90 : 30)) + ansi));
    }
    }
    return p;
}

}  // namespace

std::uint32_t xterm256_rgb(int index) {
    if (index >= 232) {
        const std::uint32_t v = static_cast<std::uint32_t>(8 + 10 * (index - 232));
        return (v << 16) | (v << 8) | v;
    }
    // Undoes 16 + 36r + 6g + b: index 196 leaves 180, so r = 5 and g = b = 0, which is 0xFF0000.
    const int i = index - 16;
    const auto r = static_cast<std::uint32_t>(cube_levels[(i / 36) % 6]);
    const auto g = static_cast<std::uint32_t>(cube_levels[(i / 6) % 6]);
    const auto b = static_cast<std::uint32_t>(cube_levels[i % 6]);
    return (r << 16) | (g << 8) | b;
}

std::uint32_t terminal_colour(ColourTier tier, std::uint32_t rgb) {
    switch (tier) {
    case ColourTier::direct24: return rgb & 0xFFFFFF;
    case ColourTier::palette256: return nearest_256(rgb);
    case ColourTier::ansi16: return nearest_16(rgb);
    }
    return 0;
}

void append_colours(std::string& out, ColourTier tier, bool set_fg, std::uint32_t fg, bool set_bg, std::uint32_t bg) {
    // Without this return the result would be ESC [ m, which resets every attribute.
    if (!set_fg && !set_bg) return;
    // Built on the stack and appended at once: this runs for most changed cells.
    char buf[48];
    // Two 24-bit colours make the longest sequence, 36 bytes: 2 to open, 16 a colour, a semicolon
    // between them and the final m.
    char* p = buf;
    *p++ = '\x1b';
    *p++ = '[';
    if (set_fg) p = put_one(p, tier, false, fg);
    if (set_fg && set_bg) *p++ = ';';
    if (set_bg) p = put_one(p, tier, true, bg);
    *p++ = 'm';
    out.append(buf, static_cast<std::size_t>(p - buf));
}

}  // namespace terminal
