#include "signal_cleanup.hpp"

#include <signal.h>

#include "output/atomic_file.hpp"

namespace capture {

namespace {

void on_signal(int sig) {
    output::remove_unfinished_files();
    // The handler was reset on entry; the signal raised here waits until it returns,
    // and then ends the process.
    raise(sig);
}

}  // namespace

void clean_up_on_signals() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = on_signal;
        sa.sa_flags = SA_RESETHAND;
        sigfillset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

}  // namespace capture
