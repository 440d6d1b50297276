#pragma once
#include <string_view>

#include "platform/clock/clock.hpp"
#include "platform/machine/settings.hpp"
#include "platform/video/adapter.hpp"

namespace settings {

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
pc::Adapter parse_adapter_setting(std::string_view what, std::string_view value);
pc::CivilTime parse_clock_setting(std::string_view what, std::string_view value);
pc::Speed parse_speed_setting(std::string_view what, std::string_view value);

}  // namespace settings
