#pragma once
#include <string>

namespace terminal {

// Whether the terminal named by TERM can move the cursor to a given cell, which
// every frame needs: from its description in terminfo (the cup capability), as
// any full-screen program asks.
enum class CursorAddressing {
    yes,
    no_terminal_type,  // TERM unset or empty
    not_described,     // terminfo has no description of it
    missing,           // described without cursor addressing, as dumb is
};

// `term` is TERM's value, or null when it is not set.
CursorAddressing cursor_addressing(const char* term);

// Whether to refuse the terminal. One that terminfo does not describe is taken, as
// before: the sequences sent are xterm's, which every such terminal people reach
// over ssh (kitty, foot, alacritty, wezterm) understands, though the host's
// terminfo may not know its name.
bool refuses(CursorAddressing can);

// The one line that refuses such a terminal (`refuses(why)`), naming what is
// missing. TERM comes from outside: it is shown with anything but printable ASCII
// as '?' and cut short, so that it cannot play on the terminal it is shown on.
std::string cursor_refusal(CursorAddressing why, const char* term);

}  // namespace terminal
