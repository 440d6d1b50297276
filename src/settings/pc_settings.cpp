/*
 * Turns the text of the adapter, clock and speed settings into pc values, and throws what
 * setting_error builds when a text does not fit. The clock is cut at fixed positions, each part
 * read through parse_number by `field`, and only then checked against the calendar.
 */
#include "settings/pc_settings.hpp"

#include "settings/decimal_order.hpp"
#include "settings/parse_number.hpp"
#include "settings/setting_error.hpp"

namespace settings {

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// The field of `n` characters at s[pos], which must be a whole number.
bool field(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    // substr would shorten a field that runs past the end instead of refusing it.
    if (pos + n > s.size()) return false;
    const auto v = parse_number(s.substr(pos, n), false);
    if (!v) return false;
    out = static_cast<int>(*v);
    return true;
}

}  // namespace

pc::Adapter parse_adapter_setting(std::string_view what, std::string_view value) {
    if (auto a = pc::parse_adapter(value)) return *a;
    throw setting_error(what, value, adapter_values);
}

pc::CivilTime parse_clock_setting(std::string_view what, std::string_view v) {
    // The DOS clock runs from 1980 to 2099.
    pc::CivilTime t;
    // The size comes first, so that no index after it leaves the text.
    const bool shape =
        v.size() == 19 && v[4] == '-' && v[7] == '-' && (v[10] == 'T' || v[10] == 't') && v[13] == ':' && v[16] == ':';
    if (!shape || !field(v, 0, 4, t.year) || !field(v, 5, 2, t.month) || !field(v, 8, 2, t.day) ||
        !field(v, 11, 2, t.hour) || !field(v, 14, 2, t.minute) || !field(v, 17, 2, t.second))
        throw setting_error(what, v, clock_values);
    // The month is checked before days_in, which indexes its table with it. 2000-02-29 passes,
    // 2001-02-29 does not.
    if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > days_in(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
        throw setting_error(what, v, clock_values);
    return t;
}

pc::Speed parse_speed_setting(std::string_view what, std::string_view value) {
    pc::Speed s;
    if (value == "period") return s;
    if (value == "turbo") {
        s.kind = pc::Speed::Kind::turbo;
        return s;
    }
    // Far below 0.01 the emulated time of one call overflows the clock and the hosts' waits.
    const auto f = parse_number(value, true);
    // The range is judged on the text, not on the rounded double, and only once parse_number has
    // accepted its form.
    if (!f || !decimal_within(value, min_speed_factor, max_speed_factor))
        throw setting_error(what, value, speed_values);
    s.kind = pc::Speed::Kind::factor;
    s.factor = *f;
    return s;
}

}  // namespace settings
