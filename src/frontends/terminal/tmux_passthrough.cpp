/*
 * Appends a body to the output inside tmux's passthrough string, copying it in runs that each end
 * at an ESC.
 */
#include "frontends/terminal/tmux_passthrough.hpp"

namespace terminal {

void append_through_tmux(std::string& out, std::string_view body) {
    out += "\x1bPtmux;";
    for (std::size_t at = 0;;) {
        const std::size_t esc = body.find('\x1b', at);
        out.append(body, at, esc == std::string_view::npos ? body.size() - at : esc + 1 - at);
        if (esc == std::string_view::npos) break;
        out += '\x1b';
        at = esc + 1;
    }
    // Left single, so that this ESC ends the string.
    out += "\x1b\\";
}

}  // namespace terminal
