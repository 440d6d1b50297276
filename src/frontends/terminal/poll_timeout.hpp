#pragma once
#include <time.h>

#include <cstdint>

namespace terminal {

// A wait of `ns` nanoseconds as ppoll takes it.
inline timespec poll_timeout(std::int64_t ns) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return ts;
}

}  // namespace terminal
