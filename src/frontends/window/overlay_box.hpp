#pragma once
#include <cstdint>
#include <string_view>

#include "picture/screen_render.hpp"
#include "frontends/window/frame_rate.hpp"

namespace window {

// The frame rate's box: white text in the 8x16 PC font on black, of one size
// whatever the text, so that a new rate covers the old one whole. It is the
// host's, drawn over the window's picture: never part of the emulated screen.
constexpr int overlay_padding = 4;
constexpr int overlay_box_w = FrameRate::max_chars * 8 + 2 * overlay_padding;
constexpr int overlay_box_h = 16 + 2 * overlay_padding;
constexpr std::uint32_t overlay_ink = 0xFFFFFF;

// `text` (code page 437, cut at FrameRate::max_chars) in the box, as 0x00RRGGBB.
void draw_overlay_box(std::string_view text, picture::Frame& out);

// What a presenter keeps to show the frame rate: the count, and its box drawn
// again whenever the line changes (`version` counts the drawings).
struct FrameRateOverlay {
    FrameRateOverlay() { draw_overlay_box(rate.text(), box); }
    // At each frame that may be presented; true when the box shows a new line.
    bool update(std::int64_t now_ns) {
        if (!rate.update(now_ns)) return false;
        draw_overlay_box(rate.text(), box);
        ++version;
        return true;
    }

    FrameRate rate;
    picture::Frame box;
    std::uint64_t version = 0;
};

}  // namespace window
