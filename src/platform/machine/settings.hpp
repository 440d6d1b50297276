#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// A setting or option with a value that is not accepted. what() is the one line to show.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What each PC setting accepts, as error lines and help texts say it. A word in
// `backquotes` is a value to be typed as it stands; error lines drop the quotes.
inline constexpr std::string_view adapter_values = "`vga`, `ega`, `ega64`, `cga`, `hercules` or `egamono`";
inline constexpr std::string_view clock_values = "`YYYY-MM-DDTHH:MM:SS`, a date and time from 1980 to 2099";
inline constexpr std::string_view speed_values = "`period`, `turbo` or a factor from 0.01 to 1000";
// The factor's bounds as decimals: a value is compared with them on its digits.
inline constexpr std::string_view min_speed_factor = "0.01";
inline constexpr std::string_view max_speed_factor = "1000";

// Each parser throws SettingError naming `what` (the setting or option) and the
// accepted values.
Adapter parse_adapter_setting(std::string_view what, std::string_view value);
CivilTime parse_clock_setting(std::string_view what, std::string_view value);
Speed parse_speed_setting(std::string_view what, std::string_view value);

// The one way settings and options read a number: decimal digits, with a
// fraction (digits, a point, digits) where `fraction` allows it. No sign, space,
// exponent, hex, inf or nan. Empty for anything else.
std::optional<double> parse_number(std::string_view text, bool fraction);

// `value` as one line of an error shows it: backslashes, control characters and
// bytes that are not UTF-8 escaped (\\, \n, \x1b, \xff), and anything past the
// first `max_chars` characters cut off with "...".
std::string echo_value(std::string_view value, std::size_t max_chars = 40);

// `accepted` with its backquotes dropped, as an error line or a terminal shows it.
std::string plain_text(std::string_view accepted);

// The one line for a value that is not accepted: "WHAT: 'VALUE' is not accepted; use ACCEPTED",
// with `why` after the value where there is more to say than that it is wrong.
SettingError setting_error(std::string_view what, std::string_view value, std::string_view accepted,
                           std::string_view why = {});

// The host's local time now, as the power-on default.
CivilTime host_local_time();

}  // namespace pc
