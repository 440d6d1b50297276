#include "frontends/terminal/terminal_front_end.hpp"

#include "frontends/terminal/charset.hpp"
#include "frontends/terminal/terminal_host.hpp"

namespace terminal {

std::unique_ptr<frontends::HostIo> open_terminal(const frontends::AllSettings& settings, int&) {
    TerminalOptions options;
    options.tier = settings.colours;
    options.charset = locale_charset();
    options.graphics = settings.terminal_graphics;
    return std::make_unique<TerminalHost>(options);
}

}  // namespace terminal
