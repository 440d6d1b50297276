#pragma once
#include "state/program_state.hpp"

// Start-up after the command line: text screen, random seed, title screen, graphics.
void Initialize(ProgramState& st);
