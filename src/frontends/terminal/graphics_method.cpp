/*
 * Turns a terminal's replies and the graphics setting into a way of sending pixels and a cell
 * size, by plain functions that keep no state and depend on nothing but their arguments.
 */
#include "frontends/terminal/graphics_method.hpp"

namespace terminal {

namespace {

bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

PixelMethod choose_method(settings::TerminalGraphics setting, const TerminalReplies& replies) {
    using settings::TerminalGraphics;
    // Both refusals stand before the switch, so that not even an explicit sixel or kitty setting
    // sends pixels to a terminal without device attributes or to tmux.
    if (setting == TerminalGraphics::blocks || !replies.attributes) return PixelMethod::blocks;
    if (inside_tmux(replies)) return PixelMethod::blocks;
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

bool inside_tmux(const TerminalReplies& replies) { return starts_with(replies.version, "tmux "); }

CellPixels cell_pixels(int xpixel, int ypixel, int cols, int rows, const TerminalReplies& replies, bool through_tmux) {
    if (cols <= 0 || rows <= 0) return {};
    const bool reported = replies.cell_w > 0 && replies.cell_h > 0;
    if (through_tmux) {
        if (reported) return {replies.cell_w, replies.cell_h};
        if (xpixel >= cols && ypixel >= rows) return {xpixel / cols, ypixel / rows};
        return {};
    }
    // Asking for at least a pixel per cell keeps a size of 0 from passing as known; 1290 pixels
    // over 128 columns make 10, the rest dropped.
    if (xpixel >= cols && ypixel >= rows) return {xpixel / cols, ypixel / rows};
    if (reported) return {replies.cell_w, replies.cell_h};
    if (replies.area_w >= cols && replies.area_h >= rows) return {replies.area_w / cols, replies.area_h / rows};
    return {};
}

}  // namespace terminal
