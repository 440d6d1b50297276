#pragma once
#include <cstdint>

#include "platform/library/graphics/drawing_state.hpp"
#include "platform/library/heap.hpp"
#include "platform/machine/machine.hpp"

namespace pc {

// The variables of the libraries linked into the program, one set per machine.
struct LibraryState : Machine::Software {
    // graphics library
    DrawingState drawing;
    int open_driver = 0;  // the driver initgraph opened; 0 before, and after closegraph
    // console library
    bool direct_video = false;
    // run-time library
    std::uint32_t rand_state = 1;
    Heap heap;
};

LibraryState& load_library_state(Machine& m);

// The machine's library state, made on first use. Only the library loads software on
// a machine, and only this kind.
inline LibraryState& library_state(Machine& m) {
    if (Machine::Software* s = m.software()) return static_cast<LibraryState&>(*s);
    return load_library_state(m);
}

}  // namespace pc
