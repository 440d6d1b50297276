#include "platform/machine/settings.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace pc {

namespace {
[[noreturn]] void reject(std::string_view what, std::string_view value, std::string_view accepted) {
    throw SettingError(std::string(what) + ": '" + std::string(value) + "' is not accepted; use " +
                       std::string(accepted));
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Reads exactly `n` digits at s[pos].
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

Adapter parse_adapter_setting(std::string_view what, std::string_view value) {
    if (auto a = parse_adapter(value)) return *a;
    reject(what, value, "vga, ega, ega64, cga, hercules or egamono");
}

CivilTime parse_clock_setting(std::string_view what, std::string_view v) {
    // The DOS clock runs from 1980 to 2099.
    constexpr std::string_view accepted = "YYYY-MM-DDTHH:MM:SS, a valid date and time from 1980 to 2099";
    CivilTime t;
    const bool shape =
        v.size() == 19 && v[4] == '-' && v[7] == '-' && (v[10] == 'T' || v[10] == 't') && v[13] == ':' && v[16] == ':';
    if (!shape || !digits(v, 0, 4, t.year) || !digits(v, 5, 2, t.month) || !digits(v, 8, 2, t.day) ||
        !digits(v, 11, 2, t.hour) || !digits(v, 14, 2, t.minute) || !digits(v, 17, 2, t.second))
        reject(what, v, accepted);
    if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > days_in(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
        reject(what, v, accepted);
    return t;
}

Speed parse_speed_setting(std::string_view what, std::string_view value) {
    Speed s;
    if (value == "period") return s;
    if (value == "turbo") {
        s.kind = Speed::Kind::turbo;
        return s;
    }
    const std::string text(value);
    char* end = nullptr;
    errno = 0;
    const double f = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno != 0 || !std::isfinite(f) || f <= 0 || f > 1e6)
        reject(what, value, "period, turbo or a positive factor such as 2");
    s.kind = Speed::Kind::factor;
    s.factor = f;
    return s;
}

Settings settings_from_environment(const std::function<const char*(const char*)>& get_env) {
    Settings s;
    if (const char* v = get_env("FACETRAGLASS_ADAPTER"); v && *v)
        s.adapter = parse_adapter_setting("FACETRAGLASS_ADAPTER", v);
    if (const char* v = get_env("FACETRAGLASS_CLOCK"); v && *v) s.clock = parse_clock_setting("FACETRAGLASS_CLOCK", v);
    if (const char* v = get_env("FACETRAGLASS_SPEED"); v && *v) s.speed = parse_speed_setting("FACETRAGLASS_SPEED", v);
    return s;
}

CivilTime host_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    CivilTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
    if (t.year < 1980) t = CivilTime{1980, 1, 1, t.hour, t.minute, t.second};
    if (t.year > 2099) t = CivilTime{2099, 12, 31, t.hour, t.minute, t.second};
    return t;
}

}  // namespace pc
