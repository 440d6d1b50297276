#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/common/host_io.hpp"
#include "frontends/web/moment_script.hpp"
#include "frontends/web/page_keys.hpp"
#include "frontends/web/page_picture.hpp"
#include "platform/keyboard/key_input.hpp"

namespace web {

// The page's part of the paced host: waits by yielding to the browser until the
// moment asked for or a key, and gives the browser a turn soon after each
// picture put and at least every yield_every_ns, however far behind the machine
// is; types the page's keys on the PC, and shows frames on the canvas, only what
// changed.
// While its picture stands still the machine runs this far ahead of the wall
// clock: the title's colours, which turn every 55 ms, wake the browser once a
// turn, and a paused picture ten times a second. A key acts at once all the same.
inline constexpr std::int64_t page_run_ahead_ns = 100'000'000;

class PageIo : public frontends::HostIo {
public:
    void begin(const pc::Machine& m) override { machine_ = &m; }
    void wait(std::int64_t until, frontends::KeyEntry& keys) override;
    void show(const pc::Machine& m, std::uint64_t frame_number) override;
    // While the picture stands still the machine runs ahead of the wall clock up
    // to this much, and the page sleeps once a run_ahead_ns rather than at every
    // frame: a paused picture or the title between its colours' turns.
    std::int64_t run_ahead_ns() const override { return page_run_ahead_ns; }
    // Nothing ends a run on the page but the program or a time limit, which the
    // machine meets itself: a wait lasts as long as asked.
    std::int64_t longest_wait_ns() const override { return std::numeric_limits<std::int64_t>::max() / 2; }
    // The frame's picture made now, and put by the show() that follows.
    bool frame_shows_change(const pc::Machine& m, std::uint64_t frame_number) override;

    // A keydown event of the page, while the machine waits in page_wait: `code` is
    // KeyboardEvent.code, `text` the character it types (empty for none). Returns
    // KeyAnswer bits; its keystrokes are typed when the machine wakes.
    int key_down(std::string_view code, std::string_view text, pc::KeyMods mods) {
        return keys_.key_down(code, text, mods, queued_);
    }

    // The keys typed so far, each at the moment it was typed; the host moves those
    // typed while the program waited to the moment the program goes on.
    std::vector<TypedKey>& typed() { return typed_; }

    // The emulated moment of the picture on the canvas: of the last frame shown.
    std::int64_t shown_ns() const { return shown_ns_; }

private:
    void type_queued(frontends::KeyEntry& keys);

    const pc::Machine* machine_ = nullptr;
    PageKeys keys_;
    std::vector<frontends::KeyAction> queued_;  // from key_down, typed at the next wake
    std::vector<TypedKey> typed_;
    std::int64_t last_yield_ = 0;  // monotonic_ns when the browser last had a turn
    std::int64_t shown_ns_ = 0;
    bool picture_put_ = false;  // since the browser's last turn
    PagePicture picture_;
    // The frame and moment frame_shows_change() made the picture for, and its rectangles.
    std::optional<std::pair<std::uint64_t, std::int64_t>> made_;
    std::vector<picture::Rect> made_rects_;
};

}  // namespace web
