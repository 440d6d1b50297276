#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/picture_fit.hpp"
#include "picture/screen_render.hpp"

namespace window {

// The frame rate's box in the bottom-left corner of a surface of 32-bit pixels,
// over the picture. What the picture has under the box is kept: lifted back before
// a new picture is drawn, so that its pixels are never taken for the picture's,
// and put in the box's place in a screenshot.
class SurfaceOverlay {
public:
    // The box's place on a surface of this size, cut to it. Nothing is laid there yet.
    void place(int surface_w, int surface_h);
    // What the picture has under the box back onto the surface, if the box is laid.
    void lift(std::uint32_t* pixels, int pitch) const;
    // Keeps what is under the box's place, then draws `box` there, its pixels ORed
    // with `alpha`.
    void lay(std::uint32_t* pixels, int pitch, const picture::Frame& box, std::uint32_t alpha);
    // Where the box is; empty on a surface of no size.
    const picture::Rect& rect() const { return rect_; }

private:
    picture::Rect rect_;
    std::vector<std::uint32_t> under_;
    bool laid_ = false;
};

}  // namespace window
