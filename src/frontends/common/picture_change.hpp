#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "frontends/common/picture_fit.hpp"
#include "picture/screen_render.hpp"
#include "platform/video/text_screen.hpp"

namespace pc {
class Machine;
}

namespace frontends {

// Everything the shown picture depends on at one frame, cheap to take and compare.
struct PictureState {
    std::uint64_t mode_generation = 0;
    bool graphics = false;
    // graphics
    std::uint64_t pixel_generation = 0;
    std::uint64_t colour_generation = 0;
    // text
    std::array<std::uint8_t, pc::TextScreen::bytes> text{};
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor_on = false;  // the cursor's 16-frame blink phase
    bool blink_on = false;   // blinking characters' 32-frame phase
};

// Blink phases of frame `frame_number`, as the adapter counts them.
constexpr bool cursor_phase_on(std::uint64_t frame_number) { return frame_number % 16 < 8; }
constexpr bool blink_phase_on(std::uint64_t frame_number) { return frame_number % 32 < 16; }

PictureState picture_state(const pc::Machine& m, std::uint64_t frame_number);

// Whether the picture of `now` may differ from the one shown for `shown`: only
// then is a frame presented. Nothing shown yet: always.
bool picture_changed(const std::optional<PictureState>& shown, const PictureState& now);

// f(row, col) for each text cell whose picture may differ between `was` and `now`
// (both text): its character or attribute, a blinking character when the phase
// turns, and the cursor's old and new cells when it moves or blinks. A cell may
// come twice.
template <class F>
void for_each_changed_cell(const PictureState& was, const PictureState& now, F f) {
    using pc::TextScreen;
    const bool blink_turned = was.blink_on != now.blink_on;
    for (int r = 0; r < TextScreen::rows; ++r)
        for (int c = 0; c < TextScreen::cols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * TextScreen::cols * 2 + c * 2;
            const bool written = was.text[i] != now.text[i] || was.text[i + 1] != now.text[i + 1];
            if (written || (blink_turned && (now.text[i + 1] & 0x80))) f(r, c);
        }
    if (was.cursor_row == now.cursor_row && was.cursor_col == now.cursor_col && was.cursor_on == now.cursor_on) return;
    for (const PictureState* s : {&was, &now})
        if (s->cursor_row >= 0 && s->cursor_row < TextScreen::rows && s->cursor_col >= 0 &&
            s->cursor_col < TextScreen::cols)
            f(s->cursor_row, s->cursor_col);
}

// The smallest rectangle holding every pixel that differs between two pictures;
// the whole of `now` when their sizes differ; empty when they are equal.
picture::Rect changed_rect(const picture::Frame& before, const picture::Frame& now);

}  // namespace frontends
