/*
 * Joins the paced host to the browser: a wait may give the browser a turn, in which keys queue up,
 * and then types them on the PC, while pictures go to the canvas as changed rectangles.
 */
#include "frontends/web/page_io.hpp"

#include <optional>

#include "frontends/common/wall_pacer.hpp"
#include "frontends/web/page_calls.hpp"
#include "frontends/web/page_yield.hpp"
#include "platform/machine/machine.hpp"

namespace web {

void PageIo::wait(std::int64_t until, frontends::KeyEntry& keys) {
    if (const std::optional<double> ms =
            page_yield_ms(frontends::monotonic_ns(), until, last_yield_, picture_put_, !queued_.empty())) {
        page_wait(*ms);
        last_yield_ = frontends::monotonic_ns();
        picture_put_ = false;
    }
    type_queued(keys);
}

void PageIo::type_queued(frontends::KeyEntry& keys) {
    for (const frontends::KeyAction& a : queued_) {
        keys.enter(a.input);
        typed_.push_back({machine_ ? machine_->now() : 0, pc::is_break(a.input),
                          pc::keystroke_of(a.input).value_or(pc::Keystroke{})});
    }
    queued_.clear();
}

bool PageIo::frame_shows_change(const pc::Machine& m, std::uint64_t frame_number) {
    made_rects_ = picture_.update(m, frame_number);
    made_.emplace(frame_number, m.now());
    return !made_rects_.empty();
}

void PageIo::show(const pc::Machine& m, std::uint64_t frame_number) {
    // The moment must match as well as the frame number, since more may have been drawn within the
    // same frame.
    const bool made = made_ == std::pair{frame_number, m.now()};
    made_.reset();
    const std::vector<picture::Rect>& changed = made ? made_rects_ : picture_.update(m, frame_number);
    // Moves on even when nothing changed: the canvas then already has this moment's picture.
    shown_ns_ = m.now();
    // The page reads the rectangles as one flat run of ints, so padding would shift them.
    static_assert(sizeof(picture::Rect) == 4 * sizeof(int));
    if (changed.empty()) return;
    picture_put_ = true;
    page_show_picture(picture_.rgba(), picture_.width(), picture_.height(), &changed.front().x,
                      static_cast<int>(changed.size()));
}

}  // namespace web
