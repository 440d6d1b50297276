#include "frontends/terminal/cursor_addressing.hpp"

#include <string_view>

// Last: it defines a macro for every capability's name.
#include <term.h>

namespace terminal {

namespace {

constexpr std::size_t longest_shown = 40;

std::string shown(std::string_view term) {
    std::string s;
    for (const char c : term.substr(0, longest_shown)) s += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (term.size() > longest_shown) s += "...";
    return s;
}

}  // namespace

CursorAddressing cursor_addressing(const char* term) {
    if (!term || !*term) return CursorAddressing::no_terminal_type;
    // terminfo itself refuses names that would lead out of its directories. No fd:
    // only the description is asked for, not the terminal's modes.
    int found = 0;
    if (::setupterm(term, -1, &found) != 0 || found != 1) return CursorAddressing::not_described;
    const char* cup = ::tigetstr("cup");
    const bool has_cup = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
    ::del_curterm(cur_term);
    return has_cup ? CursorAddressing::yes : CursorAddressing::missing;
}

bool refuses(CursorAddressing can) {
    return can == CursorAddressing::no_terminal_type || can == CursorAddressing::missing;
}

std::string cursor_refusal(CursorAddressing why, const char* term) {
    const std::string head = "terminal cannot address the cursor: ";
    switch (why) {
    case CursorAddressing::yes:
    case CursorAddressing::not_described: break;
    case CursorAddressing::no_terminal_type: return head + "TERM is not set";
    case CursorAddressing::missing: return head + "TERM=" + shown(term ? term : "") + " has no cup in terminfo";
    }
    return {};
}

}  // namespace terminal
