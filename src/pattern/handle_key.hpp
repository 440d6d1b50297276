#pragma once
#include "state/program_state.hpp"
#include "pattern/verdict.hpp"

// Reads the waiting key and acts on it; does not return after ESC.
Verdict HandleKey(ProgramState& st);

// Steps the background through colour numbers 0..15 and applies it.
void NextBackground(ProgramState& st);
