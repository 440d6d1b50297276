#pragma once
#include <cstdint>

#include "state/program_state.hpp"
#include "state/speed_digits.hpp"

// Takes the first character of each argument after the program's name: a digit
// sets the speed, B or b a random background; either skips the title screen.
void ScanArguments(ProgramState& st, int argc, char** argv);
