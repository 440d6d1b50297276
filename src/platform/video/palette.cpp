/*
 * Turns EGA and VGA palette values into 0x00RRGGBB colours. A six-bit value is decoded into
 * six-bit levels by one of two readings, chosen by line mode, and those levels are widened to
 * eight bits when a colour is formed. The adapter's palette registers and DAC start from these
 * tables, can be changed one entry at a time, and meet in colour_table(), which makes the final
 * sixteen colours.
 */
#include "platform/video/palette.hpp"

namespace pc {

const std::array<std::uint32_t, 16> standard_colours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::array<std::uint8_t, 16> default_palette_registers(int line_mode) {
    if (line_mode == 200)
        return {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
    return {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
}

namespace {

constexpr int bit(int v, int n) { return (v >> n) & 1; }

// rgbRGB: primary bits 2..0 give 2/3 of full level, secondary bits 5..3 give 1/3.
Rgb6 ega_dac_entry(int i) {
    // Both bits together give 42 + 21 = 63, the top six-bit level. Value 0x14 sets bits 4 and 2,
    // so it comes out as (42, 21, 0), a brown.
    return {static_cast<std::uint8_t>(42 * bit(i, 2) + 21 * bit(i, 5)),
            static_cast<std::uint8_t>(42 * bit(i, 1) + 21 * bit(i, 4)),
            static_cast<std::uint8_t>(42 * bit(i, 0) + 21 * bit(i, 3))};
}

// RGBI with bit 4 as intensity; bits 3 and 5 ignored; dark yellow shows as brown.
Rgb6 cga_dac_entry(int i) {
    const int base = i & 7, intensity = bit(i, 4);
    Rgb6 c{static_cast<std::uint8_t>(42 * bit(base, 2) + 21 * intensity),
           static_cast<std::uint8_t>(42 * bit(base, 1) + 21 * intensity),
           static_cast<std::uint8_t>(42 * bit(base, 0) + 21 * intensity)};
    // Base 6 would give (42, 42, 0); halving green makes it the same brown as 0x14 in the other
    // table. With intensity it stays (63, 63, 21).
    if (base == 6 && !intensity) c.g = 21;
    return c;
}

std::uint32_t rgb_of(Rgb6 c) {
    return (std::uint32_t{dac_to_8bit(c.r)} << 16) | (std::uint32_t{dac_to_8bit(c.g)} << 8) | dac_to_8bit(c.b);
}

}  // namespace

Rgb6 default_dac_entry(int index, int line_mode) {
    // load_default_colours() asks for 256 entries and relies on this answer for 64 to 255.
    if (index < 0 || index >= 64) return {};
    return line_mode == 200 ? cga_dac_entry(index) : ega_dac_entry(index);
}

std::uint32_t ega_palette_rgb(std::uint8_t value, int line_mode) {
    // The EGA monitor decodes the palette value the same way the VGA BIOS fills its DAC.
    return rgb_of(default_dac_entry(value & 63, line_mode));
}

std::uint32_t grey_of(std::uint32_t rgb) {
    const std::uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    // The weights add up to 1000 and the 500 rounds to nearest: 0xAA0000 gives (50830 + 500) /
    // 1000 = 51, so 0x333333.
    const std::uint32_t y = (r * 299 + g * 587 + b * 114 + 500) / 1000;
    return (y << 16) | (y << 8) | y;
}

void GraphicsAdapter::load_default_colours() {
    palette_ = default_palette_registers(mode_.line_mode);
    for (int i = 0; i < 256; ++i) dac_[i] = mode_.has_dac ? default_dac_entry(i, mode_.line_mode) : Rgb6{};
    ++colour_gen_;
}

std::array<std::uint32_t, 16> GraphicsAdapter::colour_table() const {
    std::array<std::uint32_t, 16> t{};
    for (int c = 0; c < 16; ++c) {
        // Colour Select is 0 and palette bits 5..4 pass through, so the DAC index is
        // the palette register's value.
        const std::uint8_t p = palette_[c] & 63;
        std::uint32_t rgb = mode_.has_dac ? rgb_of(dac_[p]) : ega_palette_rgb(p, mode_.line_mode);
        t[c] = mode_.mono ? grey_of(rgb) : rgb;
    }
    return t;
}

void GraphicsAdapter::set_palette_register(int c, std::uint8_t value) {
    palette_[c & 15] = value & 63;
    ++colour_gen_;
    changes_.add_everything();
}

void GraphicsAdapter::set_dac(int i, Rgb6 colour) {
    // Without a DAC nothing changes, so the generation stays as it was.
    if (!mode_.has_dac) return;
    dac_[i & 255] = {static_cast<std::uint8_t>(colour.r & 63), static_cast<std::uint8_t>(colour.g & 63),
                     static_cast<std::uint8_t>(colour.b & 63)};
    ++colour_gen_;
    changes_.add_everything();
}

}  // namespace pc
