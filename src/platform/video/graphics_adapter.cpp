#include "platform/video/graphics_adapter.hpp"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {
// Patterns of the predefined line styles 0..3: solid, dotted, centre, dashed.
constexpr unsigned style_patterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
constexpr int user_style = 4;
}  // namespace

GraphicsAdapter::GraphicsAdapter() { set_mode(VideoMode{}); }

void GraphicsAdapter::set_mode(const VideoMode& mode) {
    mode_ = mode;
    pixels_.assign(static_cast<std::size_t>(std::max(mode.width, 0)) * std::max(mode.height, 0), 0);
    load_default_colours();
    color_ = 15;
    line_style_ = 0;
    line_pattern_ = 0xFFFF;
    thickness_ = 1;
    fill_pattern_ = 1;
    fill_color_ = 15;
    text_font_ = 0;
    text_dir_ = 0;
    text_size_ = 1;
    justify_h_ = 0;
    justify_v_ = 2;
    ++pixel_gen_;
    ++colour_gen_;
}

void GraphicsAdapter::set_line_style(int style, unsigned pattern, int thickness) {
    if (style < 0 || style > user_style) style = 0;
    line_style_ = style;
    line_pattern_ = style == user_style ? (pattern & 0xFFFF) : style_patterns[style];
    thickness_ = thickness == 3 ? 3 : 1;
}

void GraphicsAdapter::set_fill_style(int pattern, int color) {
    fill_pattern_ = pattern;
    fill_color_ = color & 15;
}

void GraphicsAdapter::set_text_style(int font, int direction, int size) {
    // Only the 8x8 bitmap font is built in, drawn horizontally.
    text_font_ = font;
    text_dir_ = direction;
    text_size_ = std::clamp(size, 1, 10);
}

void GraphicsAdapter::set_text_justify(int horiz, int vert) {
    justify_h_ = std::clamp(horiz, 0, 2);
    justify_v_ = std::clamp(vert, 0, 2);
}

int GraphicsAdapter::text_width(const char* s) const {
    return s ? 8 * text_size_ * static_cast<int>(std::strlen(s)) : 0;
}

int GraphicsAdapter::text_height(const char* /*s*/) const { return 8 * text_size_; }

long GraphicsAdapter::clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    ++pixel_gen_;
    return static_cast<long>(pixels_.size());
}

}  // namespace pc
