/*
 * Checks the text in one pass from left to right, then hands the digits on either side of the
 * point to nearest_double.
 */
#include "settings/parse_number.hpp"

#include "settings/nearest_double.hpp"

namespace settings {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> parse_number(std::string_view text, bool fraction) {
    std::size_t i = 0;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == 0) return std::nullopt;
    if (i < text.size()) {
        if (!fraction || text[i] != '.') return std::nullopt;
        const std::size_t whole = ++i;
        while (i < text.size() && is_digit(text[i])) ++i;
        // At least one digit must follow the point and nothing may follow those, so "5." and
        // "1.2.3" are refused.
        if (i == whole || i != text.size()) return std::nullopt;
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return nearest_double(text, {});
    return nearest_double(text.substr(0, point), text.substr(point + 1));
}

}  // namespace settings
