#pragma once
#include "state/program_state.hpp"

// The help window over the picture until any key; the picture under it comes back.
void ShowHelp(ProgramState& st);
