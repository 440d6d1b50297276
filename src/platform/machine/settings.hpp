#pragma once
#include <optional>

#include "platform/clock/clock.hpp"
#include "platform/video/adapter.hpp"

namespace pc {

struct Speed {
    enum class Kind { period, turbo, factor };
    Kind kind = Kind::period;
    double factor = 1.0;  // for Kind::factor: 2 runs the period machine twice as fast
};

// Everything about the emulated PC that a user can set.
struct Settings {
    Adapter adapter = Adapter::vga;
    std::optional<CivilTime> clock;  // power-on date and time; unset: the host's local time now
    Speed speed;
};

// The host's local time now, as the power-on default.
CivilTime host_local_time();

}  // namespace pc
