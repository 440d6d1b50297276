#pragma once
// Pattern units to pixels, and the wrap that keeps a moving point in its square.
#include <cstdint>

// t x wid / hgt, the division toward zero, so that S(-t) == -S(t) and mirror
// images land on mirrored pixels.
inline std::int16_t Scale(std::int16_t t, std::int16_t wid, std::int16_t hgt) {
    return static_cast<std::int16_t>(static_cast<std::int16_t>(t * wid) / hgt);
}

// The remainder keeps the dividend's sign: a point leaving the square comes back
// beside the axis on its own side.
inline std::int16_t Wrap(std::int16_t v, std::int16_t m) { return static_cast<std::int16_t>(v % m); }
