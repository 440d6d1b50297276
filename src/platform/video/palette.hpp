#pragma once
#include <array>
#include <cstdint>

#include "platform/video/graphics_adapter.hpp"

namespace pc {

// Palette registers 0..15 as a BIOS mode set leaves them: the 16 standard colours.
// 200-line modes get 00..07, 10h..17h (read as RGBI: bit 4 is intensity);
// 350- and 480-line modes get 00..05, 14h, 07, 38h..3Fh (read as rgbRGB).
std::array<std::uint8_t, 16> default_palette_registers(int line_mode);

// Default VGA DAC entry: entries 0..63 hold the EGA table for 350/480-line modes and
// the CGA table (with its brown) for 200-line modes; the rest are black.
Rgb6 default_dac_entry(int index, int line_mode);

// 0x00RRGGBB to the grey a monochrome monitor shows for it (by luminance).
std::uint32_t grey_of(std::uint32_t rgb);

// The 16 text-mode colours of the attribute byte (identical on EGA and VGA).
extern const std::array<std::uint32_t, 16> standard_colours;

}  // namespace pc
