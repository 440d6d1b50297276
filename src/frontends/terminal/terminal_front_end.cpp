#include "frontends/terminal/terminal_front_end.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/machine/machine.hpp"
#include "platform/machine/settings.hpp"
#include "frontends/terminal/signal_watch.hpp"
#include "frontends/terminal/terminal_host.hpp"

namespace terminal {

int run_in_terminal(const pc::Settings& settings, const std::function<void()>& program,
                    const std::function<const char*(const char*)>& get_env) {
    auto env = [&](const char* name) { return get_env ? get_env(name) : std::getenv(name); };
    TerminalOptions options;
    try {
        options.tier = choose_colour_tier(env("COLORTERM"), env("TERM"), env("FACETRAGLASS_COLORS"));
    } catch (const pc::SettingError& e) {
        std::fprintf(stderr, "facetraglass: %s\n", e.what());
        return 2;
    }
    options.charset = locale_charset();
    int signal = 0;
    pc::RunResult r;
    {
        pc::Machine m(settings);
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
