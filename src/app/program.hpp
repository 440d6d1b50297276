#pragma once

// The program's entry, run on the emulated PC. It never returns: the program ends
// through pc::exit.
int facetraglass_main(int argc, char** argv);
