#pragma once
#include "state/program_state.hpp"

// The endless picture: patterns of stroke groups of mirrored steps.
[[noreturn]] void RunPatterns(ProgramState& st);
