/*
 * Starts threads with signals blocked by changing the caller's own mask around the call, and names
 * threads.
 */
#include "output/worker_threads.hpp"

#include <pthread.h>

#include <csignal>

namespace output {

void start_without_signals(const std::function<void()>& start) {
    // A thread starts with its creator's mask.
    sigset_t all, old;
    sigfillset(&all);
    // Faults stay unblocked, as they arise in the thread that causes them.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    start();
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void name_this_thread(const char* name) { pthread_setname_np(pthread_self(), name); }

}  // namespace output
