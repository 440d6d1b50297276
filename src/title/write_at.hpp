#pragma once
#include <cstdint>

#include "state/program_state.hpp"

// The bright white rectangle around the screen centre (0-based row and column).
inline bool InWhitePanel(int arow, int acol) { return arow > 4 && arow < 21 && acol > 25 && acol < 53; }

// The colour 1..15 that a cell outside the panel takes from its distance to the
// screen centre: four Newton steps towards the square root, cut off there.
std::int16_t RadialColour(std::int16_t arow, std::int16_t acol);

// Stores `str` straight into the text screen from 1-based (row, col), one cell per
// byte, each with the colour of the cell it lands in. Stops at the screen's end.
void WriteAt(ProgramState& st, int row, int col, const char* str);
