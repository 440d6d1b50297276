#pragma once
#include "state/program_state.hpp"

// The delay after each step: dely - 1 passes of real arithmetic into dummy.
void BusyWait(ProgramState& st);
