#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "platform/video/change_record.hpp"

namespace frontends {

// What changed in the graphics framebuffer since the last frame, found by
// comparing with a copy of that frame row by row: all of it, or only where the
// adapter's change record says something was drawn. The record gives the box
// around each line; the copy gives the pixels that really changed in it.
class FramebufferDiff {
public:
    // A band of `changes` is a word of pixels, compared at once.
    static constexpr int band = 8;

    // Remembers these pixels as the last frame.
    void reset(const std::uint8_t* pixels, int width, int height);
    // Whether the last frame was of this size.
    bool holds(int width, int height) const { return width == width_ && height == height_; }
    // Sets `changes` to what differs between the last frame and these pixels, and
    // remembers them. Another size than the last frame's changes everything.
    // `exact`: bands of one pixel, marked from the first to the last changed pixel
    // of each word, for a front end whose cost grows with every pixel it redraws.
    void take(const std::uint8_t* pixels, int width, int height, ChangedBands& changes, bool exact = false);
    // As take() with `exact`, where nothing outside `areas` (edges included) can
    // have changed since the last frame, nor away from the diagonal of those that
    // `shapes` (one for each, or none for boxes) says are lines.
    void take_within(const std::uint8_t* pixels, int width, int height, const std::vector<pc::Rect>& areas,
                     const std::vector<pc::AreaShape>& shapes, ChangedBands& changes);
    // As take() with `exact`, looking only where the adapter's record `drawn` says
    // something was drawn, or everywhere where the record has lost track.
    void take_drawn(const std::uint8_t* pixels, int width, int height, const pc::Changes& drawn,
                    ChangedBands& changes) {
        if (drawn.everything)
            take(pixels, width, height, changes, true);
        else
            take_within(pixels, width, height, drawn.areas, drawn.shapes, changes);
    }

private:
    // Row y from column `first` (rounded down to a word) to `end`: marked where it
    // differs from the copy, and the copy brought up to date.
    void compare(const std::uint8_t* now, int y, int first, int end, ChangedBands& changes, bool exact);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> copy_;
    ChangedBands look_;  // the words of each row to compare, a band each
};

}  // namespace frontends
