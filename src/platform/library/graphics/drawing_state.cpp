/*
 * Holds the settings that out_text and draw_line read back. Most values are brought into range
 * when set, so the drawing code can use them unchecked.
 */
#include "platform/library/graphics/drawing_state.hpp"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {
// Patterns of the predefined line styles 0..3: solid, dotted, centre, dashed.
constexpr unsigned style_patterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
constexpr int user_style = 4;
}  // namespace

void DrawingState::set_line_style(int style, unsigned pattern, int thickness) {
    if (style < 0 || style > user_style) style = 0;
    // The caller's pattern counts only for style 4; style 1 gives 0xCCCC whatever is passed.
    line_pattern_ = style == user_style ? (pattern & 0xFFFF) : style_patterns[style];
    thickness_ = thickness == 3 ? 3 : 1;
}

void DrawingState::set_fill_style(int pattern, int color) {
    fill_pattern_ = pattern;
    fill_color_ = color & 15;
}

void DrawingState::set_text_style(int /*font*/, int /*direction*/, int size) { text_size_ = std::clamp(size, 1, 10); }

void DrawingState::set_text_justify(int horiz, int vert) {
    justify_h_ = std::clamp(horiz, 0, 2);
    justify_v_ = std::clamp(vert, 0, 2);
}

// Three characters at size 2 are 8 * 2 * 3 = 48 pixels wide.
int DrawingState::text_width(const char* s) const { return s ? 8 * text_size_ * static_cast<int>(std::strlen(s)) : 0; }

int DrawingState::text_height(const char* /*s*/) const { return 8 * text_size_; }

}  // namespace pc
