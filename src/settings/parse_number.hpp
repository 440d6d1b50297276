#pragma once
#include <optional>
#include <string_view>

namespace settings {

// The one way settings and options read a number: decimal digits, with a
// fraction (digits, a point, digits) where `fraction` allows it. No sign, space,
// exponent, hex, inf or nan. Empty for anything else.
std::optional<double> parse_number(std::string_view text, bool fraction);

}  // namespace settings
