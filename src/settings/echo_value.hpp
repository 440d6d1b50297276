#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace settings {

// `value` as one line of an error shows it: backslashes, control characters and
// bytes that are not UTF-8 escaped (\\, \n, \x1b, \xff), and anything past the
// first `max_chars` characters cut off with "...".
std::string echo_value(std::string_view value, std::size_t max_chars = 40);

}  // namespace settings
