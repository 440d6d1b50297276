/*
 * Builds the one-line message for a refused setting; the value goes through echo_value, so a
 * newline in it cannot split the line.
 */
#include "settings/setting_error.hpp"

#include "settings/echo_value.hpp"

namespace settings {

std::string plain_text(std::string_view accepted) {
    std::string out;
    for (char c : accepted)
        if (c != '`') out += c;
    return out;
}

SettingError setting_error(std::string_view what, std::string_view value, std::string_view accepted,
                           std::string_view why) {
    std::string line = std::string(what) + ": '" + echo_value(value) + "' ";
    // A given `why` replaces the stock words.
    line += why.empty() ? std::string("is not accepted") : std::string(why);
    line += "; use " + plain_text(accepted);
    return SettingError(line);
}

}  // namespace settings
