/*
 * Nests the lifetimes: the inner scope destroys the machine, the paced host and the front end, in
 * that order, while the stop signals are still caught, and only then may the process end by one.
 */
#include "frontends/common/run_front_end.hpp"

#include <cstdio>

#include "frontends/common/paced_host.hpp"
#include "frontends/common/stop_signals.hpp"
#include "platform/machine/machine.hpp"

namespace frontends {

int run_front_end(const settings::AllSettings& settings, const FrontEndOpener& open,
                  const std::function<void()>& program) {
    StopSignals signals;
    int status = 0;
    {
        const std::unique_ptr<HostIo> io = open(settings, status);
        if (!io) {
            signals.end_process_if_caught();
            return status;
        }
        PacedHost host(*io, &StopSignals::caught);
        pc::Machine m(settings.pc);
        m.set_host(&host);
        status = m.run(program).status;
        m.set_host(nullptr);
    }
    // Ending by a signal can bypass stdio's flush at exit.
    std::fflush(stdout);
    signals.end_process_if_caught();
    return status;
}

}  // namespace frontends
