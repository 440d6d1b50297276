/*
 * Holds keys that arrive during a wait in a queue, types and logs them when the wait ends, and
 * sends the page only the changed rectangles of each frame.
 */
#include "frontends/web/page_io.hpp"

#include "frontends/common/wall_pacer.hpp"
#include "frontends/web/page_calls.hpp"
#include "platform/machine/machine.hpp"

namespace web {

void PageIo::wait(std::int64_t until, frontends::KeyEntry& keys) {
    // With 2,100,000 ns left the sum below gives 3 ms; keys already queued skip the wait.
    const std::int64_t now = frontends::monotonic_ns();
    // Whole milliseconds, rounded up: a timer that fires a little early would cost
    // a second wake for the rest.
    if (queued_.empty() && now < until) page_wait(static_cast<double>((until - now + 999'999) / 1'000'000));
    type_queued(keys);
}

void PageIo::type_queued(frontends::KeyEntry& keys) {
    for (const window::KeyAction& a : queued_) {
        keys.enter(a.input);
        typed_.push_back({machine_ ? machine_->now() : 0, pc::is_break(a.input),
                          pc::keystroke_of(a.input).value_or(pc::Keystroke{})});
    }
    queued_.clear();
}

void PageIo::show(const pc::Machine& m, std::uint64_t frame_number) {
    const std::vector<window::Rect>& changed = picture_.update(m, frame_number);
    // The rectangles are passed as one flat int array starting at the first x, so padding or wider
    // fields would shift every later value.
    static_assert(sizeof(window::Rect) == 4 * sizeof(int));
    if (!changed.empty())
        page_show_picture(picture_.rgba(), picture_.width(), picture_.height(), &changed.front().x,
                          static_cast<int>(changed.size()));
}

}  // namespace web
