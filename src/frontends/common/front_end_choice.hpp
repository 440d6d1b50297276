#pragma once
#include <string>

#include "settings/settings_values.hpp"

namespace frontends {

enum class FrontEnd { window, terminal, none };

// auto: the window when a display can be opened, else the terminal when standard
// input and output are terminals. An explicit choice is taken as it is.
FrontEnd choose_front_end(settings::VideoSetting setting, bool display_opens, bool stdio_is_terminal);

// Why nothing can be shown, for the one line on standard error.
std::string no_front_end_reason(settings::VideoSetting setting);

}  // namespace frontends
