#include "frontends/common/paced_host.hpp"

#include <algorithm>
#include <utility>

#include "platform/machine/machine.hpp"

namespace frontends {

namespace {
// A look-ahead this long never cuts into a frame period.
constexpr std::int64_t longest_look_ahead = 1'000'000'000;
}  // namespace

PacedHost::PacedHost(HostIo& io, StopSignal stop_signal, WallClock clock)
    : io_(io), stop_signal_(std::move(stop_signal)), clock_(std::move(clock)) {}

void PacedHost::on_start(pc::Machine& m) {
    keys_.emplace(m.keyboard());
    io_.begin(m);
    pacer_.reanchor(clock_(), m.now());
    show_frame(m);
    schedule(m);
    resume(m);
}

void PacedHost::on_deadline(pc::Machine& m) {
    const std::int64_t wall = clock_();
    if (!idle_) note_work(wall, m.now());
    std::int64_t sleep = pacer_.sleep_needed(wall, m.now());
    const std::int64_t ahead = io_.run_ahead_ns();
    if (ahead > 0 && sleep > 0) {
        const std::int64_t period = std::max<std::int64_t>(1, m.frame_period_ns());
        const bool change_due =
            m.now() >= next_frame_ && io_.frame_shows_change(m, static_cast<std::uint64_t>(m.now() / period));
        if (runs_on_ahead(sleep, period, ahead, change_due)) sleep = 0;
    }
    // A key while the machine is ahead acts at once: the lead is given up, as
    // emulated time slips after a stall, only the other way, rather than the key
    // waiting for the wall clock to catch up.
    if (wait_until(m, wall + sleep, ahead > 0)) pacer_.reanchor(clock_(), m.now());
    if (m.now() >= next_frame_) show_frame(m);
    schedule(m);
    if (!idle_) resume(m);
}

void PacedHost::on_idle(pc::Machine& m) {
    idle_ = true;
    const bool key = wait_until(m, pacer_.wall_due(m.deadline()), true);
    // After a key, let only the time pass that has passed, so that it acts at once.
    const std::int64_t t =
        key ? std::clamp(pacer_.emu_at(clock_()), m.now() + 1, std::max(m.now() + 1, m.deadline())) : m.deadline();
    m.advance_to(t);
    idle_ = false;
    schedule(m);
    resume(m);
}

void PacedHost::on_end(pc::Machine&, const pc::RunResult&) { io_.end(); }

bool PacedHost::wait_until(pc::Machine& m, std::int64_t due, bool until_key) {
    const std::uint64_t before = keys_->arrived();
    for (;;) {
        stop_if_asked(m);
        io_.wait(std::min(due, clock_() + io_.longest_wait_ns()), *keys_);
        stop_if_asked(m);
        if (until_key && keys_->arrived() != before) return true;
        if (clock_() >= due) return false;
    }
}

void PacedHost::stop_if_asked(pc::Machine& m) {
    if (const int sig = stop_signal_ ? stop_signal_() : 0) m.stop(pc::EndReason::host_stop, 128 + sig);
    if (const std::optional<int> status = io_.closed()) m.stop(pc::EndReason::host_stop, *status);
}

void PacedHost::show_frame(pc::Machine& m) {
    const std::int64_t period = std::max<std::int64_t>(1, m.frame_period_ns());
    io_.show(m, static_cast<std::uint64_t>(m.now() / period));
    next_frame_ = (m.now() / period + 1) * period;
    stop_if_asked(m);  // the front end may have found itself gone while showing
}

void PacedHost::schedule(pc::Machine& m) {
    // While the program waits for a key, the host's own waits are short enough.
    m.set_deadline(idle_ ? next_frame_ : std::min(next_frame_, m.now() + look_ahead_));
}

void PacedHost::note_work(std::int64_t wall, std::int64_t emu) {
    // Where the program's work moves emulated time slowly (a high speed factor on
    // a slow host), frame deadlines come rarely in wall time; deadlines in between
    // keep the stop checks coming.
    // The work's pace changes as the program goes from one kind of work to
    // another: aim at a quarter of the bound, and grow at most twofold a look.
    const std::int64_t worked = wall - resumed_wall_;
    const std::int64_t passed = emu - resumed_emu_;
    if (passed <= 0) return;
    const double ahead =
        worked > 0 ? static_cast<double>(passed) * static_cast<double>(stop_look_ns / 4) / static_cast<double>(worked)
                   : static_cast<double>(longest_look_ahead);
    const double most = std::min(2.0 * static_cast<double>(look_ahead_), static_cast<double>(longest_look_ahead));
    look_ahead_ = static_cast<std::int64_t>(std::clamp(ahead, 1.0, most));
}

void PacedHost::resume(pc::Machine& m) {
    resumed_wall_ = clock_();
    resumed_emu_ = m.now();
}

}  // namespace frontends
