#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace output {

// The window's captures are facetraglass-0001.png, facetraglass-0002.gif, ...: one
// run of numbers for screenshots and recordings alike.
inline constexpr int last_capture_number = 9999;

// facetraglass-NNNN.EXTENSION.
std::string capture_name(int number, std::string_view extension);

// The first number from `from` on for which no capture of either kind exists
// (`exists` is asked by name, and should count anything at all under that name);
// 0 when none is left.
int next_free_capture_number(int from, const std::function<bool(const std::string&)>& exists);

}  // namespace output
