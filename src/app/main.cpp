#include "app/command_line.hpp"
#include "app/initialize.hpp"
#include "app/program.hpp"
#include "state/program_state.hpp"
#include "pattern/run_patterns.hpp"

int facetraglass_main(int argc, char** argv) {
    // A fresh state for every run, so that one run never sees another's.
    ProgramState st;
    ScanArguments(st, argc, argv);
    Initialize(st);
    RunPatterns(st);
    return 0;  // not reached: the pattern loop ends only through pc::exit
}
