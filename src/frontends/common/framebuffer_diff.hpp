#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/changed_bands.hpp"

namespace frontends {

// What changed in the graphics framebuffer since the last frame, found by
// comparing with a copy of that frame row by row. The adapter does not yet
// record what it draws; this keeps the copy instead.
class FramebufferDiff {
public:
    // A band of `changes` is a word of pixels, compared at once.
    static constexpr int band = 8;

    // Remembers these pixels as the last frame.
    void reset(const std::uint8_t* pixels, int width, int height);
    // Sets `changes` to what differs between the last frame and these pixels, and
    // remembers them. Another size than the last frame's changes everything.
    // `exact`: bands of one pixel, marked from the first to the last changed pixel
    // of each word, for a front end whose cost grows with every pixel it redraws.
    void take(const std::uint8_t* pixels, int width, int height, ChangedBands& changes, bool exact = false);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> copy_;
};

}  // namespace frontends
