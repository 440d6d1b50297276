#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "picture/screen_render.hpp"
#include "frontends/common/picture_change.hpp"
#include "frontends/common/picture_fit.hpp"
#include "platform/video/graphics_adapter.hpp"
#include "platform/video/text_screen.hpp"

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
    const std::vector<picture::Rect>& update(const pc::Machine& m, std::uint64_t frame_number);

    const std::uint32_t* rgba() const { return canvas_.rgb.data(); }
    int width() const { return canvas_.width; }
    int height() const { return canvas_.height; }

    // Changed text cells that lie closer than this in a row are put as one span.
    static constexpr int text_span_gap = 4;
    // Text spans are put as at most this many rectangles (those of the rows above
    // and below of the same columns are one); more are put as their bounding one.
    static constexpr int most_text_rects = 8;

    // The text cells that may have changed, a bit a column for each row.
    using TextCells = std::array<std::bitset<pc::TextScreen::cols>, pc::TextScreen::rows>;

private:
    void update_graphics(const pc::Machine& m);
    void update_text(const pc::Machine& m, std::uint64_t frame_number, const TextCells& cells);
    // Adds picture rectangle `r` to the text's, joined to one of the rows just above
    // of the same columns.
    void add_text_rect(picture::Rect r);
    void update_rendered(const pc::Machine& m, std::uint64_t frame_number);
    // Adds the rectangle of picture rows showing source rows [top, bottom] of
    // `height` and source columns [left, right), and fills it.
    void add_graphics_rect(const std::uint8_t* pixels, int width, int height, int top, int bottom, int left, int right,
                           const std::array<std::uint32_t, 16>& colours);
    void resize(int width, int height);

    std::optional<frontends::PictureState> shown_;
    picture::Frame canvas_;  // in the canvas's byte order
    std::vector<picture::Rect> changed_;
    // Graphics: the colour numbers as last shown, the adapter's record of what it
    // drew since, what changed, the colours.
    frontends::FramebufferDiff pixels_;
    pc::ChangeMark mark_ = 0;
    frontends::ChangedBands changes_;
    std::vector<std::uint64_t> strip_;  // the bands changed in any row of a strip, for for_each_strip_area
    std::optional<std::array<std::uint32_t, 16>> colours_;
    // Text: the screen drawn in the canvas's byte order, and whether it and the
    // canvas hold this mode's picture.
    picture::Frame text_canvas_;
    bool text_shown_ = false;
    // Graphics of another width: whole rendered frames, compared.
    picture::Frame native_, picture_, shown_picture_;
};

}  // namespace web
