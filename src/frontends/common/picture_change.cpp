/*
 * Decides whether a frame needs showing and which part of it differs. picture_state takes a
 * snapshot, picture_changed compares the one last shown with a fresh one, and changed_rect boxes
 * the differing pixels of two rendered pictures. Graphics are compared by generation counters,
 * without reading pixels; text is compared by a copy of its memory.
 */
#include "frontends/common/picture_change.hpp"

#include <algorithm>
#include <cstring>

#include "platform/machine/machine.hpp"

namespace frontends {

PictureState picture_state(const pc::Machine& m, std::uint64_t frame_number) {
    PictureState s;
    s.mode_generation = m.mode_generation();
    s.graphics = m.in_graphics();
    // Fields of the other mode keep their defaults, so they mean something only once both
    // snapshots are known to share a mode.
    if (s.graphics) {
        s.pixel_generation = m.graphics().pixel_generation();
        s.colour_generation = m.graphics().colour_generation();
    } else {
        std::memcpy(s.text.data(), m.text().memory(), s.text.size());
        s.cursor_row = m.text().cursor_row;
        s.cursor_col = m.text().cursor_col;
    }
    s.cursor_on = cursor_phase_on(frame_number);
    s.blink_on = blink_phase_on(frame_number);
    return s;
}

namespace {

bool cursor_shown(const PictureState& s) {
    return s.cursor_row >= 0 && s.cursor_row < pc::TextScreen::rows && s.cursor_col >= 0 &&
           s.cursor_col < pc::TextScreen::cols;
}

bool any_blinking(const PictureState& s) {
    // Attributes sit at the odd offsets, and their top bit marks blinking.
    for (std::size_t i = 1; i < s.text.size(); i += 2)
        if (s.text[i] & 0x80) return true;
    return false;
}

}  // namespace

bool picture_changed(const std::optional<PictureState>& shown, const PictureState& now) {
    if (!shown) return true;
    const PictureState& was = *shown;
    if (was.mode_generation != now.mode_generation || was.graphics != now.graphics) return true;
    // Returns here either way: cursor and blink phases do not count in graphics.
    if (now.graphics)
        return was.pixel_generation != now.pixel_generation || was.colour_generation != now.colour_generation;
    if (was.text != now.text) return true;
    if (was.cursor_row != now.cursor_row || was.cursor_col != now.cursor_col) return true;
    // Positions are equal by now, so testing one snapshot is enough.
    if (was.cursor_on != now.cursor_on && cursor_shown(now)) return true;
    return was.blink_on != now.blink_on && any_blinking(now);
}

picture::Rect changed_rect(const picture::Frame& before, const picture::Frame& now) {
    if (before.width != now.width || before.height != now.height || before.rgb.size() != now.rgb.size())
        return {0, 0, now.width, now.height};
    const int w = now.width;
    // left starts past the last column and right before the first, so the first differing row sets
    // both.
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < now.height; ++y) {
        const std::uint32_t* a = before.rgb.data() + static_cast<std::size_t>(y) * w;
        const std::uint32_t* b = now.rgb.data() + static_cast<std::size_t>(y) * w;
        if (std::memcmp(a, b, sizeof(std::uint32_t) * w) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        // The row is known to differ, so l stops before w and r no lower than l.
        int l = 0;
        while (l < w && a[l] == b[l]) ++l;
        int r = w - 1;
        while (r > l && a[r] == b[r]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    if (top < 0) return {};
    // Edges are inclusive: left 3 and right 5 give width 3.
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace frontends
