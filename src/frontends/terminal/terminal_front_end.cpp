#include "frontends/terminal/terminal_front_end.hpp"

#include "frontends/terminal/charset.hpp"
#include "frontends/terminal/signal_watch.hpp"
#include "frontends/terminal/terminal_host.hpp"
#include "platform/machine/machine.hpp"

namespace terminal {

int run_in_terminal(const frontends::AllSettings& settings, const std::function<void()>& program) {
    TerminalOptions options;
    options.tier = settings.colours;
    options.charset = locale_charset();
    int signal = 0;
    pc::RunResult r;
    {
        pc::Machine m(settings.pc);
        TerminalHost host(options);
        m.set_host(&host);
        r = m.run(program);
        m.set_host(nullptr);
        signal = host.ending_signal();
    }
    if (signal) die_by_signal(signal);
    return r.status;
}

}  // namespace terminal
