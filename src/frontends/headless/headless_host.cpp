/*
 * Each deadline enters the keys now due, stops the machine once the limit is reached, and sets the
 * next deadline to the earlier of the next key and the limit.
 */
#include <algorithm>

#include "frontends/headless/headless_host.hpp"

namespace headless {

HeadlessHost::HeadlessHost(std::int64_t until_ns, std::vector<frontends::ScriptedKey> keys)
    : until_ns_(until_ns), keys_(std::move(keys)) {}

void HeadlessHost::on_start(pc::Machine& m) { on_deadline(m); }

void HeadlessHost::on_deadline(pc::Machine& m) {
    // Needs `keys_` in time order: a later key in front holds back those behind it.
    while (next_ < keys_.size() && keys_[next_].time_ns <= m.now()) { m.keyboard().enter(keys_[next_++].input); }
    if (m.now() >= until_ns_) m.stop(pc::EndReason::time_limit, 0);
    schedule(m);
}

void HeadlessHost::schedule(pc::Machine& m) {
    std::int64_t next = until_ns_;
    if (next_ < keys_.size()) next = std::min(next, keys_[next_].time_ns);
    m.set_deadline(next);
}

}  // namespace headless
