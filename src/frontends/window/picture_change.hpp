#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "frontends/window/picture_fit.hpp"
#include "frontends/common/screen_render.hpp"
#include "platform/video/text_screen.hpp"

namespace pc {
class Machine;
}

namespace window {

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

// The smallest rectangle holding every pixel that differs between two pictures;
// the whole of `now` when their sizes differ; empty when they are equal.
Rect changed_rect(const frontends::Frame& before, const frontends::Frame& now);

}  // namespace window
