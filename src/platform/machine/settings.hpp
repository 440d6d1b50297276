#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/video/adapter.hpp"
#include "platform/clock/clock.hpp"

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

// A setting or option with a value that is not accepted. what() is the one line to show.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each parser throws SettingError naming `what` (the setting or option) and the
// accepted values.
Adapter parse_adapter_setting(std::string_view what, std::string_view value);
CivilTime parse_clock_setting(std::string_view what, std::string_view value);
Speed parse_speed_setting(std::string_view what, std::string_view value);

// Reads FACETRAGLASS_ADAPTER, FACETRAGLASS_CLOCK and FACETRAGLASS_SPEED.
Settings settings_from_environment(const std::function<const char*(const char*)>& get_env);

// The host's local time now, as the power-on default.
CivilTime host_local_time();

}  // namespace pc
