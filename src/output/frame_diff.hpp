#pragma once
#include <cstdint>
#include <vector>

#include "picture/rect.hpp"
#include "picture/screen_render.hpp"

namespace output {

// The first column in [from, to) where two rows of pixels differ, or `to`. Runs of
// equal pixels are passed over eight at a time.
int first_difference(const std::uint32_t* a, const std::uint32_t* b, int from, int to);

// The smallest rectangle holding every pixel that differs between two pictures of
// the same size; empty when they are equal.
picture::Rect changed_rect(const picture::Frame& before, const picture::Frame& now);

// What a frame changes, ready for an indexed encoder: inside `rect`, row by row,
// each pixel is the number of its colour in `colours`, or `unchanged` where the
// pixel is as before (a transparent pixel of the animation).
struct FrameChange {
    static constexpr std::uint8_t unchanged = 255;
    static constexpr std::size_t max_colours = 255;

    picture::Rect rect;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> colours;  // in order of first appearance
    bool too_many_colours = false;       // more than max_colours: pixels are incomplete
};

// The change from `before` to `now`. An empty `before` (0 x 0) stands for nothing
// shown yet: then the whole picture is the change and no pixel is unchanged.
void diff_frames(const picture::Frame& before, const picture::Frame& now, FrameChange& out);

}  // namespace output
