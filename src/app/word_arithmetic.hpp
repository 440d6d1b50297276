#pragma once
// The period's 16-bit int arithmetic: a product or sum keeps its low 16 bits.
#include <cstdint>

inline std::int16_t Word(int v) { return static_cast<std::int16_t>(v); }
inline std::int16_t Mul16(int a, int b) { return static_cast<std::int16_t>(a * b); }
