#pragma once
#include <cstdint>

namespace pc {

// Code page 437 bitmap fonts, one byte per row, most significant bit leftmost.
extern const std::uint8_t font8x8[256 * 8];
extern const std::uint8_t font8x14[256 * 14];
extern const std::uint8_t font8x16[256 * 16];

}  // namespace pc
