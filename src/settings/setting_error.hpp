#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

// A setting or option with a value that is not accepted. what() is the one line to show.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `accepted` with its backquotes dropped, as an error line or a terminal shows it.
std::string plain_text(std::string_view accepted);

// The one line for a value that is not accepted: "WHAT: 'VALUE' is not accepted; use ACCEPTED",
// with `why` after the value where there is more to say than that it is wrong.
SettingError setting_error(std::string_view what, std::string_view value, std::string_view accepted,
                           std::string_view why = {});

}  // namespace settings
