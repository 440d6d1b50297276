#pragma once
#include <cstdint>

#include "app/program_state.hpp"

// Busy-wait count for a speed digit's character code: '9' none, '0' the longest.
inline std::int16_t DelayForDigit(int c) { return static_cast<std::int16_t>((57 - c) * 1000); }

inline bool IsSpeedDigit(int c) { return c >= '0' && c <= '9'; }

// Takes the first character of each argument after the program's name: a digit
// sets the speed, B or b a random background; either skips the title screen.
void ScanArguments(ProgramState& st, int argc, char** argv);
