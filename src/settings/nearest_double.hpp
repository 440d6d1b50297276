#pragma once
#include <string_view>

namespace settings {

// The double nearest to the decimal number `whole`.`fraction` (both digits only,
// either may be empty), ties to even, infinity past the largest: what strtod
// gives, without the C library's general parser and its long-double arithmetic,
// which would be most of a settings parser's code in the browser page.
double nearest_double(std::string_view whole, std::string_view fraction);

}  // namespace settings
