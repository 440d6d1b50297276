#pragma once
#include <cstdint>

namespace pc::detail {

// Passes of the program's delay loop that are not yet on the clock of the machine
// running on this thread; Machine::settle_passes puts them there.
extern thread_local constinit std::int64_t unsettled_passes;

}  // namespace pc::detail
