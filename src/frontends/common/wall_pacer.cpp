/*
 * Reads the steady clock, which never goes back, as a count of nanoseconds.
 */
#include "frontends/common/wall_pacer.hpp"

#include <chrono>

namespace frontends {

std::int64_t monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace frontends
