// One value, as an environment variable, a command-line argument or the page's
// address can hold it, given to every setting of the table, every option of the
// runner and every setting of the page. Invariants: each gives a value the
// program can run with, or a settings::SettingError with one line naming the setting;
// nothing else escapes and nothing crashes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "capture_options.hpp"
#include "frontends/web/page_settings.hpp"
#include "fuzz_check.hpp"
#include "platform/machine/settings.hpp"
#include "settings/setting_error.hpp"
#include "settings/settings_table.hpp"

namespace {

using fuzz::require;

void check_settings(const pc::Settings& s) {
    if (s.clock) {
        const pc::CivilTime& t = *s.clock;
        require(t.year >= 1980 && t.year <= 2099, "the clock is in the PC's years");
        require(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31, "the clock has a date");
        require(t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59,
                "the clock has a time of day");
    }
    if (s.speed.kind == pc::Speed::Kind::factor) {
        // An hour of the period machine's work, at that speed, still fits the emulated clock.
        constexpr double hour_ns = 3600e9;
        require(std::isfinite(s.speed.factor) && s.speed.factor > 0 && hour_ns / s.speed.factor < 9e18,
                "a speed factor is one the emulated clock can run at");
    }
}

void check_environment(std::string_view name, const char* value) {
    const settings::AllSettings s =
        settings::settings_from_environment([&](const char* n) { return n == name ? value : nullptr; });
    check_settings(s.pc);
}

const char* const options[] = {"--adapter", "--clock", "--speed", "--until",     "--keys",
                               "--png",     "--dump",  "--trace", "--trace-only"};

void check_options(const std::vector<std::string>& args) {
    const capture::Options o = capture::parse_options(args, pc::Settings{});
    check_settings(o.settings);
    require(std::isfinite(o.until_seconds) && o.until_seconds >= 0, "the time limit is 0 seconds or more");
}

const char* const page_settings[] = {"adapter", "clock", "speed", "keys", "until", "args"};

void check_page_setting(const char* name, std::string_view value) {
    web::PageSettings s;
    web::apply_query_setting(s, name, value);
    check_settings(s.machine);
    if (s.until_ns) require(*s.until_ns >= 0, "the page stops at a time since power-on");
}

// Either `parse` gives a value, or it throws a SettingError with one line naming `name`.
template <typename Parse>
void expect_clean(std::string_view name, Parse parse) {
    try {
        parse();
    } catch (const settings::SettingError& e) {
        const std::string_view message = e.what();
        require(fuzz::is_one_line(message), "a bad value is reported in one line");
        require(message.find(name) != std::string_view::npos, "the report names the setting");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The page's address is percent-decoded, so its values may hold any byte;
    // environment variables and arguments are C strings, which end at a NUL.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string value(bytes.substr(0, strnlen(bytes.data(), size)));

    for (const settings::SettingEntry& e : settings::settings_table())
        expect_clean(e.name, [&] { check_environment(e.name, value.c_str()); });
    settings::colour_tier_from_terminal(value.c_str(), value.c_str());  // COLORTERM and TERM: anything goes
    for (const char* option : options) {
        expect_clean(option, [&] { check_options({option, value}); });
        expect_clean(option, [&] { check_options({option + ("=" + value)}); });
    }
    for (const char* name : page_settings) expect_clean(name, [&] { check_page_setting(name, bytes); });
    return 0;
}
