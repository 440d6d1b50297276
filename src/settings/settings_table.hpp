#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings_values.hpp"

namespace settings {

// One setting: the environment variable, what it takes and what it does. In the
// texts a word in `backquotes` is typed as it stands (Markdown code); error lines
// and --help drop the quotes.
struct SettingEntry {
    std::string_view name;
    std::string_view values;  // what is accepted, as the error line for a bad value says it
    std::string_view default_value;
    std::string_view help;
    bool runner;  // facetraglass-capture honours it too
    // Throws SettingError naming the setting and `values`.
    void (*parse)(std::string_view value, AllSettings& into);
};

// Every setting, in the order the README lists them and errors are found.
std::span<const SettingEntry> settings_table();

using GetEnv = std::function<const char*(const char*)>;

// Parses every setting (with `runner_only`, those facetraglass-capture honours)
// from the environment; unset or empty is the default. Throws SettingError
// with the one line for the first bad value.
AllSettings settings_from_environment(const GetEnv& get_env, bool runner_only = false);

// The colour tier a terminal's own variables ask for: 24-bit when COLORTERM says
// truecolor or 24bit, else 256 when TERM says 256color, else 16. Null is unset.
ColourTier colour_tier_from_terminal(const char* colorterm, const char* term);

}  // namespace settings
