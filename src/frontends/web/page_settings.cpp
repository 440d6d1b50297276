/*
 * Parses the address's settings one name and value at a time into a PageSettings. Each value is
 * assigned only after its parser returns, so a refused value throws and leaves the earlier setting
 * in place. When a name comes twice, the later accepted value replaces the first.
 */
#include "frontends/web/page_settings.hpp"

#include <cmath>

namespace web {

namespace {

std::int64_t parse_until(std::string_view value) {
    const auto s = pc::parse_number(value, true);
    // The cap keeps the result at 1e18 ns or less, within a signed 64-bit integer's range of about
    // 9.2e18.
    if (!s || *s > 1e9) throw pc::setting_error("until", value, "a number of emulated seconds, 0 or more");
    return std::llround(*s * 1e9);
}

std::vector<headless::ScriptedKey> parse_keys(std::string_view value) {
    try {
        return headless::parse_key_script(value);
    } catch (const pc::SettingError& e) {
        // The runner names its option; the page names its own setting.
        std::string_view why = e.what();
        constexpr std::string_view option = "--keys: ";
        // A message without this prefix is kept whole.
        if (why.substr(0, option.size()) == option) why.remove_prefix(option.size());
        throw pc::SettingError("keys: " + std::string(why) +
                               "; use SECONDS:KEY items such as 1.5:p 2:<esc> 3.25:<shift+f1>");
    }
}

// Runs of spaces count as one break and there is no quoting: "a  b " gives "a" and "b", and an
// empty value gives no words.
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
    if (name == "args") {
        s.args = split_words(value);
        return;
    }
    // Empty means back to the default, undoing an earlier value of the same name.
    const bool empty = value.empty();
    if (name == "adapter") {
        s.machine.adapter = empty ? pc::Settings{}.adapter : pc::parse_adapter_setting(name, value);
    } else if (name == "clock") {
        s.machine.clock = empty ? std::nullopt : std::optional(pc::parse_clock_setting(name, value));
    } else if (name == "speed") {
        s.machine.speed = empty ? pc::Speed{} : pc::parse_speed_setting(name, value);
    } else if (name == "keys") {
        s.keys = parse_keys(value);
    } else if (name == "until") {
        s.until_ns = empty ? std::nullopt : std::optional(parse_until(value));
    }
}

}  // namespace web
