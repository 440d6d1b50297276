#pragma once
#include <string>

namespace terminal {

// Whether the terminal named by TERM can move the cursor to a given cell, which
// every frame needs: from its description in terminfo (the cup capability), as
// any full-screen program asks.
enum class CursorAddressing {
    yes,
    no_terminal_type,       // TERM unset or empty
    unknown_terminal_type,  // terminfo has no description of it
    missing,                // described without cursor addressing, as dumb is
};

// `term` is TERM's value, or null when it is not set.
CursorAddressing cursor_addressing(const char* term);

// The one line that refuses such a terminal (`why` not yes), naming what is
// missing. TERM comes from outside: it is shown with anything but printable ASCII
// as '?' and cut short, so that it cannot play on the terminal it is shown on.
std::string cursor_refusal(CursorAddressing why, const char* term);

}  // namespace terminal
