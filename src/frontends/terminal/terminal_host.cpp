/*
 * Runs an emulated machine in step with the wall clock while a terminal serves as its screen and
 * keyboard. Starting ties the two clocks together, draws once and sets a deadline at the next
 * frame boundary; each deadline then sleeps off any lead over wall time, takes input and signals,
 * draws and sets the next one. When the machine idles, the wait ends early on a key and emulated
 * time is moved forward to match. Keys, signals and output go through members reused from frame to
 * frame.
 */
#include "frontends/terminal/terminal_host.hpp"

#include <poll.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/machine/machine.hpp"

namespace terminal {

namespace {

// Needs a non-negative count: 1,500,000,000 ns becomes 1 s and 500,000,000 ns. wait_until calls it
// only while the target is still ahead.
timespec to_timespec(std::int64_t ns) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return ts;
}

}  // namespace

TerminalHost::TerminalHost(const TerminalOptions& options)
    : options_(options), session_(options.in_fd, options.out_fd), encoder_(options.tier, options.charset) {}

void TerminalHost::on_start(pc::Machine& m) {
    signals_.emplace();
    session_.enter();
    int cols = 0, rows = 0;
    session_.measure(cols, rows);
    grid_.resize(cols, rows);
    encoder_.forget();
    watch_.forget();
    pacer_.reanchor(frontends::monotonic_ns(), m.now());
    show_frame(m);
    schedule(m);
}

void TerminalHost::on_deadline(pc::Machine& m) {
    const std::int64_t wall = frontends::monotonic_ns();
    const std::int64_t sleep = pacer_.sleep_needed(wall, m.now());
    if (sleep > 0) wait_until(m, wall + sleep, false);
    take_input(m);
    take_signals(m);
    show_frame(m);
    schedule(m);
}

void TerminalHost::on_idle(pc::Machine& m) {
    std::int64_t target = pacer_.wall_due(m.deadline());
    if (auto due = keys_.flush_due()) target = std::min(target, *due);
    wait_until(m, target, true);
    take_input(m);
    const std::int64_t emu = pacer_.emu_at(frontends::monotonic_ns());
    // Time moves at least 1 ns, so an idle machine cannot stand still, and not past the deadline,
    // so the frame due there is not skipped. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    m.advance_to(std::clamp(emu, m.now() + 1, std::max(m.now() + 1, m.deadline())));
}

void TerminalHost::on_end(pc::Machine&, const pc::RunResult&) {
    // Before the machine writes the program's output, so that it lands on the
    // normal screen.
    session_.restore();
}

void TerminalHost::schedule(pc::Machine& m) {
    const std::int64_t period = std::max<std::int64_t>(1, m.frame_period_ns());
    // The next multiple of the period strictly after now: with a period of 20, both 40 and 45 give
    // 60.
    m.set_deadline((m.now() / period + 1) * period);
}

bool TerminalHost::wait_until(pc::Machine& m, std::int64_t wall, bool until_key) {
    for (;;) {
        take_signals(m);
        const std::int64_t now = frontends::monotonic_ns();
        if (now >= wall) return false;
        // poll ignores a negative descriptor, so -1 leaves the signal slot idle.
        pollfd fds[2] = {{options_.in_fd, POLLIN, 0}, {signals_ ? signals_->wake_fd() : -1, POLLIN, 0}};
        const timespec timeout = to_timespec(wall - now);
        const int n = ::ppoll(fds, 2, &timeout, nullptr);
        if (n < 0) {
            // Going round again handles the signal and works out the remaining time afresh.
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) end_by_signal(m, SIGHUP);
        if ((fds[0].revents & POLLIN) && take_input(m) && until_key) return true;
    }
}

bool TerminalHost::take_input(pc::Machine& m) {
    events_.clear();
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(options_.in_fd, buf, sizeof buf);
        if (n > 0) {
            keys_.feed(std::string_view(buf, static_cast<std::size_t>(n)), frontends::monotonic_ns(), events_);
            // A full buffer may mean more is waiting; a shorter read ends the loop.
            if (static_cast<std::size_t>(n) == sizeof buf) continue;
        } else if (n < 0 && errno == EINTR) {
            continue;
        }
        break;
    }
    keys_.flush_stale(frontends::monotonic_ns(), events_);
    for (const pc::KeyInput& k : events_) m.keyboard().enter(k);
    return !events_.empty();
}

void TerminalHost::take_signals(pc::Machine& m) {
    if (!signals_) return;
    SignalWatch::Seen seen = signals_->take();
    // Does not return, so a stop seen together with a termination is not acted on.
    if (seen.terminate) end_by_signal(m, seen.terminate);
    if (seen.stop) {
        // Give the shell its terminal back while stopped.
        session_.restore();
        signals_->stop_process();
        seen.continued = true;
    }
    if (seen.continued) {
        // Whoever had the terminal meanwhile may have changed anything.
        session_.enter();
        resize_pending_ = true;
    }
    if (seen.resized) resize_pending_ = true;
}

void TerminalHost::end_by_signal(pc::Machine& m, int sig) {
    // Recorded first, because control does not come back from the stop. SIGHUP, signal 1, gives
    // status 129.
    ending_signal_ = sig;
    m.stop(pc::EndReason::host_stop, 128 + sig);
}

void TerminalHost::show_frame(pc::Machine& m) {
    out_.clear();
    if (resize_pending_) {
        resize_pending_ = false;
        int cols = 0, rows = 0;
        session_.measure(cols, rows);
        grid_.resize(cols, rows);
        encoder_.forget();
        watch_.forget();
        out_ += "\x1b[0m\x1b[2J";
    }
    const std::uint64_t frame = static_cast<std::uint64_t>(m.now() / std::max<std::int64_t>(1, m.frame_period_ns()));
    if (watch_.changed(m, frame)) {
        draw_machine(m, frame, grid_);
        encoder_.encode(grid_, out_);
    }
    if (out_.empty()) return;
    bytes_written_ += out_.size();
    if (!write_all(options_.out_fd, out_)) end_by_signal(m, SIGHUP);
}

}  // namespace terminal
