#pragma once
#include <cstdint>

#include "state/program_state.hpp"

// Sets CY, wid and hgt for a detected driver and may change the mode `hi` to set.
// Returns false for a driver the program does not run on.
bool ChooseGeometry(ProgramState& st, int driver, int& hi);

// Enters the graphics mode for the detected adapter and lays out the help window,
// or writes the error line and ends the program.
void SetupGraphics(ProgramState& st);
