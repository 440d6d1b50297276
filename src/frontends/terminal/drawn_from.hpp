#pragma once
#include <array>
#include <cstdint>

#include "frontends/common/changed_bands.hpp"
#include "frontends/common/framebuffer_diff.hpp"

namespace terminal {

using frontends::ChangedBands;
using frontends::FramebufferDiff;

// 0x00RRGGBB of each colour number 0..15 as the monitor shows it now.
using ColourTable = std::array<std::uint32_t, 16>;

// What a cell grid shows, in the terms of the machine it was drawn from, so that
// the next frame redraws only what changed since.
struct DrawnFrom {
    enum class Picture { none, text, graphics };
    Picture picture = Picture::none;  // none: nothing the next frame can build on
    std::uint64_t mode_generation = 0;
    std::uint64_t pixel_generation = 0;
    ColourTable colours{};
    FramebufferDiff pixels;
    ChangedBands changes;  // the latest frame's, kept for its storage
};

}  // namespace terminal
