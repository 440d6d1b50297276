#include "platform/machine/settings.hpp"

#include <ctime>
#include <string>

#include "platform/machine/decimal_order.hpp"
#include "platform/machine/nearest_double.hpp"

namespace pc {

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The field of `n` characters at s[pos], which must be a whole number.
bool field(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    const auto v = parse_number(s.substr(pos, n), false);
    if (!v) return false;
    out = static_cast<int>(*v);
    return true;
}

// The length of the UTF-8 sequence at s[i], or 0 where the bytes there are not one.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    const auto cont = [&](std::size_t k) { return (b(k) & 0xC0) == 0x80; };
    const unsigned lead = b(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
        return b(1) >= lo && b(1) <= hi && cont(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // No overlong forms (F0 80..8F) and nothing past U+10FFFF (F4 90..).
        const unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
        return b(1) >= lo && b(1) <= hi && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

void append_hex_byte(std::string& out, unsigned char c) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}

}  // namespace

std::optional<double> parse_number(std::string_view text, bool fraction) {
    std::size_t i = 0;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == 0) return std::nullopt;
    if (i < text.size()) {
        if (!fraction || text[i] != '.') return std::nullopt;
        const std::size_t whole = ++i;
        while (i < text.size() && is_digit(text[i])) ++i;
        if (i == whole || i != text.size()) return std::nullopt;
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return nearest_double(text, {});
    return nearest_double(text.substr(0, point), text.substr(point + 1));
}

std::string echo_value(std::string_view value, std::size_t max_chars) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < value.size(); ++chars) {
        if (chars == max_chars) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(value[i]);
        const std::size_t n = utf8_length(value, i);
        if (n == 1) {
            switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c < 0x20 || c == 0x7F)
                    append_hex_byte(out, c);
                else
                    out += static_cast<char>(c);
            }
            ++i;
        } else if (n == 0) {
            append_hex_byte(out, c);
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(value[i + 1]) < 0xA0) {
            // U+0080..U+009F are control characters too: some terminals act on them.
            append_hex_byte(out, c);
            append_hex_byte(out, static_cast<unsigned char>(value[i + 1]));
            i += 2;
        } else {
            out.append(value.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string plain_text(std::string_view accepted) {
    std::string out;
    for (char c : accepted)
        if (c != '`') out += c;
    return out;
}

SettingError setting_error(std::string_view what, std::string_view value, std::string_view accepted,
                           std::string_view why) {
    std::string line = std::string(what) + ": '" + echo_value(value) + "' ";
    line += why.empty() ? std::string("is not accepted") : std::string(why);
    line += "; use " + plain_text(accepted);
    return SettingError(line);
}

Adapter parse_adapter_setting(std::string_view what, std::string_view value) {
    if (auto a = parse_adapter(value)) return *a;
    throw setting_error(what, value, adapter_values);
}

CivilTime parse_clock_setting(std::string_view what, std::string_view v) {
    // The DOS clock runs from 1980 to 2099.
    CivilTime t;
    const bool shape =
        v.size() == 19 && v[4] == '-' && v[7] == '-' && (v[10] == 'T' || v[10] == 't') && v[13] == ':' && v[16] == ':';
    if (!shape || !field(v, 0, 4, t.year) || !field(v, 5, 2, t.month) || !field(v, 8, 2, t.day) ||
        !field(v, 11, 2, t.hour) || !field(v, 14, 2, t.minute) || !field(v, 17, 2, t.second))
        throw setting_error(what, v, clock_values);
    if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > days_in(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
        throw setting_error(what, v, clock_values);
    return t;
}

Speed parse_speed_setting(std::string_view what, std::string_view value) {
    Speed s;
    if (value == "period") return s;
    if (value == "turbo") {
        s.kind = Speed::Kind::turbo;
        return s;
    }
    // Far below 0.01 the emulated time of one call overflows the clock and the hosts' waits.
    const auto f = parse_number(value, true);
    if (!f || !decimal_within(value, min_speed_factor, max_speed_factor))
        throw setting_error(what, value, speed_values);
    s.kind = Speed::Kind::factor;
    s.factor = *f;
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
