#pragma once
// A speed digit, from the command line or a key, as the busy-wait count it sets.
#include <cstdint>

// Busy-wait count for a speed digit's character code: '9' none, '0' the longest.
inline std::int16_t DelayForDigit(int c) { return static_cast<std::int16_t>((57 - c) * 1000); }

inline bool IsSpeedDigit(int c) { return c >= '0' && c <= '9'; }
