/*
 * Creates a fresh library state and hands its ownership to the machine.
 */
#include "platform/library/library_state.hpp"

#include <memory>

namespace pc {

LibraryState& load_library_state(Machine& m) {
    auto fresh = std::make_unique<LibraryState>();
    // Taken before the move, which leaves the pointer null but the object in place.
    LibraryState& state = *fresh;
    m.load_software(std::move(fresh));
    return state;
}

}  // namespace pc
