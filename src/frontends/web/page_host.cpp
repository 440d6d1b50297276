#include "frontends/web/page_host.hpp"

#include <algorithm>
#include <utility>

#include "platform/machine/machine.hpp"

namespace web {

// A browser has no stop signals: the page ends a run with ESC, or by going away.
PageHost::PageHost(PageIo& io, std::vector<frontends::ScriptedKey> script, std::optional<std::int64_t> until_ns,
                   frontends::PacedHost::WallClock clock)
    : io_(io), paced_(io, nullptr, std::move(clock)), script_(std::move(script)), until_ns_(until_ns) {}

void PageHost::on_start(pc::Machine& m) {
    paced_.on_start(m);
    paced_deadline_ = m.deadline();
    act_on_script(m);
    schedule(m);
}

void PageHost::on_deadline(pc::Machine& m) {
    act_on_script(m);
    if (m.now() >= paced_deadline_) {
        paced_.on_deadline(m);
        paced_deadline_ = m.deadline();
    }
    schedule(m);
}

void PageHost::on_idle(pc::Machine& m) {
    const std::size_t first = io_.typed().size();
    // While the program waits for a key in a graphics mode nothing on the screen
    // can change (there is no cursor and no blinking): the page sleeps until a key
    // comes or idle_sleep_ns pass, instead of at every frame. A key's emulated
    // moment is the same.
    if (m.in_graphics()) {
        // What was drawn since the last frame shows now, as it would at the next.
        const std::int64_t period = std::max<std::int64_t>(1, m.frame_period_ns());
        io_.show(m, static_cast<std::uint64_t>(m.now() / period));
        m.set_deadline(m.now() + idle_sleep_ns);
        schedule_script(m);
    }
    paced_.on_idle(m);
    paced_deadline_ = m.deadline();
    // The program meets keys typed while it waited when it goes on, and a script
    // that types them again must type them then.
    for (std::size_t i = first; i < io_.typed().size(); ++i) io_.typed()[i].time_ns = m.now();
    schedule(m);
}

void PageHost::on_end(pc::Machine& m, const pc::RunResult& result) {
    // The picture of the moment the run ended stays, as the capture runner pictures it.
    const std::int64_t period = std::max<std::int64_t>(1, m.frame_period_ns());
    io_.show(m, static_cast<std::uint64_t>(m.now() / period));
    paced_.on_end(m, result);
}

void PageHost::act_on_script(pc::Machine& m) {
    while (next_scripted_ < script_.size() && script_[next_scripted_].time_ns <= m.now())
        m.keyboard().enter(script_[next_scripted_++].input);
    if (until_ns_ && m.now() >= *until_ns_) m.stop(pc::EndReason::time_limit, 0);
}

void PageHost::schedule(pc::Machine& m) {
    m.set_deadline(paced_deadline_);
    schedule_script(m);
}

void PageHost::schedule_script(pc::Machine& m) {
    std::int64_t next = m.deadline();
    if (next_scripted_ < script_.size()) next = std::min(next, script_[next_scripted_].time_ns);
    if (until_ns_) next = std::min(next, *until_ns_);
    m.set_deadline(std::max(next, m.now()));
}

}  // namespace web
