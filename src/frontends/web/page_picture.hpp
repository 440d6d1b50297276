#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "frontends/common/picture_change.hpp"
#include "frontends/common/picture_fit.hpp"
#include "frontends/common/screen_render.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace pc {
class Machine;
}

namespace web {

// The 4:3 picture the page's canvas shows, as the canvas takes it (R, G, B, A
// bytes), brought up to date at each frame with only what changed: the browser's
// part of a frame is then putting that rectangle on the canvas, and nothing at all
// when the frame is as the last. Buffers are kept from frame to frame.
class PagePicture {
public:
    // Graphics rows are sent in strips this high: the changed part of each is
    // one or a few rectangles.
    static constexpr int strip_rows = 32;
    // Changed spans of a strip closer than this are one rectangle.
    static constexpr int span_gap = 32;

    // Brings the picture up to the machine's at frame `frame_number` (its blink
    // phases) and returns the rectangles that changed, apart and in no order;
    // none when nothing did.
    const std::vector<frontends::Rect>& update(const pc::Machine& m, std::uint64_t frame_number);

    const std::uint32_t* rgba() const { return rgba_.data(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void update_graphics(const pc::Machine& m);
    // `rows`: the text rows that may have changed (bit r: row r).
    void update_rendered(const pc::Machine& m, std::uint64_t frame_number, std::uint32_t rows);
    // The changed part of picture rows [top, bottom), or empty.
    frontends::Rect changed_in_band(int top, int bottom) const;
    // Puts a changed rectangle of a rendered picture in the canvas's pixels.
    void add_rendered_rect(const frontends::Rect& r, const frontends::Frame& from);
    // Adds the rectangle of picture rows showing source rows [top, bottom] of
    // `height` and source columns [left, right), and fills it.
    void add_graphics_rect(const std::uint8_t* pixels, int width, int height, int top, int bottom, int left, int right,
                           const std::array<std::uint32_t, 16>& colours);
    void resize(int width, int height);

    std::optional<frontends::PictureState> shown_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> rgba_;
    std::vector<frontends::Rect> changed_;
    // Graphics: the colour numbers as last shown, the adapter's record of what it
    // drew since, what changed, the colours.
    frontends::FramebufferDiff pixels_;
    pc::ChangeMark mark_ = 0;
    frontends::ChangedBands changes_;
    std::vector<std::uint64_t> strip_;  // the bands changed in any row of a strip, for for_each_strip_area
    std::optional<std::array<std::uint32_t, 16>> colours_;
    // Text (and graphics of another width): whole rendered frames, compared.
    frontends::Frame native_, picture_, shown_picture_;
};

}  // namespace web
