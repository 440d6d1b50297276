#include "frontends/terminal/graphics_method.hpp"

namespace terminal {

namespace {

bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

PixelMethod choose_method(settings::TerminalGraphics setting, const TerminalReplies& replies) {
    using settings::TerminalGraphics;
    if (setting == TerminalGraphics::blocks || !replies.attributes) return PixelMethod::blocks;
    if (starts_with(replies.version, "tmux")) return PixelMethod::blocks;
    const bool composes = starts_with(replies.version, "XTerm(") || starts_with(replies.version, "foot(");
    const PixelMethod sixel = composes ? PixelMethod::sixel_changes : PixelMethod::sixel_frames;
    switch (setting) {
    case TerminalGraphics::sixel: return sixel;
    case TerminalGraphics::kitty: return PixelMethod::kitty;
    default: break;
    }
    if (replies.kitty) return PixelMethod::kitty;
    if (replies.sixel) return sixel;
    return PixelMethod::blocks;
}

CellPixels cell_pixels(int xpixel, int ypixel, int cols, int rows, const TerminalReplies& replies) {
    if (cols <= 0 || rows <= 0) return {};
    if (xpixel >= cols && ypixel >= rows) return {xpixel / cols, ypixel / rows};
    if (replies.cell_w > 0 && replies.cell_h > 0) return {replies.cell_w, replies.cell_h};
    if (replies.area_w >= cols && replies.area_h >= rows) return {replies.area_w / cols, replies.area_h / rows};
    return {};
}

}  // namespace terminal
