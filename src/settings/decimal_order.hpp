#pragma once
#include <string_view>

namespace settings {

// -1, 0 or 1 as the decimal number `a` is below, equal to or above `b`, both
// written as parse_number reads them (digits, or digits, a point and digits),
// leading and trailing zeros allowed. Exact on the digits, for any length.
int compare_decimals(std::string_view a, std::string_view b);

// Whether the number `text`, written as above, lies from `low` to `high`, bounds
// included. Exact: a value the least bit past a bound is outside, even where it
// rounds to the bound's double.
bool decimal_within(std::string_view text, std::string_view low, std::string_view high);

}  // namespace settings
