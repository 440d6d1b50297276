#include "terminal_front_end.hpp"

#include <cstdio>

#include "platform/machine.hpp"
#include "platform/settings.hpp"
#include "signal_watch.hpp"
#include "terminal_host.hpp"

namespace terminal {

int run_in_terminal(pc::Machine& m, const std::function<void()>& program,
                    const std::function<const char*(const char*)>& get_env) {
    TerminalOptions options;
    try {
        options.tier = choose_colour_tier(get_env("COLORTERM"), get_env("TERM"), get_env("FACETRAGLASS_COLORS"));
    } catch (const pc::SettingError& e) {
        std::fprintf(stderr, "facetraglass: %s\n", e.what());
        return 2;
    }
    int signal = 0;
    pc::RunResult r;
    {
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
