#pragma once
#include <charconv>
#include <optional>
#include <string_view>

namespace settings {

// An X window id as xscreensaver writes it, "0x40000C", or in decimal: the whole
// text, no sign or blank, a 32-bit id, never 0 (no window). Empty for anything
// else. The screensaver launcher checks its -window-id by the same rule.
inline std::optional<unsigned long> parse_window_id(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars takes no "+", no "-" into an unsigned type, no blank and no
    // second "0x", and reports an overflow.
    unsigned long long id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || id == 0 || id > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<unsigned long>(id);
}

}  // namespace settings
