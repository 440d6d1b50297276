/*
 * Turns one name and value from the page's query into a field of PageSettings, or throws a
 * SettingError. The name is first looked up for the wording of its values, and that lookup also
 * decides whether the page knows it, so a new setting needs both an entry there and a branch in
 * apply_query_setting. NUL and length are checked before a parser sees the value. Each accepted
 * value replaces its field whole, so a setting given twice keeps the last.
 */
#include "frontends/web/page_settings.hpp"

#include <cmath>

#include "settings/decimal_order.hpp"
#include "settings/parse_number.hpp"
#include "settings/pc_settings.hpp"
#include "settings/setting_error.hpp"

namespace web {

namespace {

constexpr std::string_view until_values = "a number of emulated seconds, 0 or more";
constexpr std::string_view keys_values = "SECONDS:KEY items such as 1.5:p 2:<esc> 3.25:<shift+f1>";
constexpr std::string_view args_values = "program arguments separated by spaces";

// What a setting the page knows takes, for its refusal line; empty for a name it
// does not know.
std::string_view values_of(std::string_view name) {
    if (name == "adapter") return settings::adapter_values;
    if (name == "clock") return settings::clock_values;
    if (name == "speed") return settings::speed_values;
    if (name == "until") return until_values;
    if (name == "keys") return keys_values;
    if (name == "args") return args_values;
    return {};
}

std::int64_t parse_until(std::string_view value) {
    const auto s = settings::parse_number(value, true);
    if (!s || !settings::decimal_within(value, "0", "1000000000"))
        throw settings::setting_error("until", value, until_values);
    // The upper bound of 1000000000 seconds becomes 10^18 nanoseconds, which still fits the signed
    // 64-bit result; 1.5 becomes 1500000000.
    return std::llround(*s * 1e9);
}

// Never inlined, as apply_query_setting.
[[gnu::noinline]] std::vector<frontends::ScriptedKey> parse_keys(std::string_view value) {
    try {
        return frontends::parse_key_script(value);
    } catch (const settings::SettingError& e) {
        // The runner names its option; the page names its own setting.
        std::string_view why = e.what();
        constexpr std::string_view option = "--keys: ";
        if (why.substr(0, option.size()) == option) why.remove_prefix(option.size());
        // `why` points into the caught exception's text, so it is copied into the new message
        // before the handler ends.
        throw settings::SettingError("keys: " + std::string(why) + "; use " + std::string(keys_values));
    }
}

// Runs of spaces make no empty words: " a  b " gives "a" and "b". Quotes and tabs stay part of a
// word.
std::vector<std::string> split_words(std::string_view value) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < value.size()) {
        if (value[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = value.find(' ', pos);
        if (end == std::string_view::npos) end = value.size();
        words.emplace_back(value.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

}  // namespace

void apply_query_setting(PageSettings& s, std::string_view name, std::string_view value) {
    const std::string_view values = values_of(name);
    // Leaving before the checks below means another site's parameter is never refused, however
    // long.
    if (values.empty()) return;
    // A NUL would end the value early where it meets C strings.
    if (value.find('\0') != std::string_view::npos) throw settings::setting_error(name, value, values);
    if (value.size() > longest_value) throw settings::setting_error(name, value, values, "is longer than 65536 bytes");
    if (name == "args") {
        s.args = split_words(value);
        return;
    }
    const bool empty = value.empty();
    if (name == "adapter") {
        // A parser that throws does so before the assignment, so a refused value leaves the
        // earlier setting in place.
        s.machine.adapter = empty ? pc::Settings{}.adapter : settings::parse_adapter_setting(name, value);
    } else if (name == "clock") {
        s.machine.clock = empty ? std::nullopt : std::optional(settings::parse_clock_setting(name, value));
    } else if (name == "speed") {
        s.machine.speed = empty ? pc::Speed{} : settings::parse_speed_setting(name, value);
    } else if (name == "keys") {
        s.keys = parse_keys(value);
    } else if (name == "until") {
        s.until_ns = empty ? std::nullopt : std::optional(parse_until(value));
    }
}

}  // namespace web
