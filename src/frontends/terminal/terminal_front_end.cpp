#include "frontends/terminal/terminal_front_end.hpp"

#include <cstdio>
#include <cstdlib>

#include "frontends/terminal/charset.hpp"
#include "frontends/terminal/cursor_addressing.hpp"
#include "frontends/terminal/terminal_io.hpp"

namespace terminal {

std::unique_ptr<frontends::HostIo> open_terminal(const settings::AllSettings& settings, int& failure_status) {
    // Before anything is sent: a terminal that cannot place the cursor would show
    // the escape sequences themselves.
    const char* term = std::getenv("TERM");
    if (const CursorAddressing can = cursor_addressing(term); refuses(can)) {
        std::fprintf(stderr, "facetraglass: %s\n", cursor_refusal(can, term).c_str());
        failure_status = 2;
        return nullptr;
    }
    TerminalOptions options;
    options.tier = settings.colours;
    options.charset = locale_charset();
    options.graphics = settings.terminal_graphics;
    return std::make_unique<TerminalIo>(options);
}

}  // namespace terminal
