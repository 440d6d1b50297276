/*
 * Fits a picture into the terminal at a whole-number scale and centres it to the nearest cell up
 * and left.
 */
#include "frontends/terminal/pixel_fit.hpp"

#include <algorithm>

namespace terminal {

PixelFit fit_pixels(int pic_w, int pic_h, int cols, int rows, CellPixels cell, int max_w, int max_h) {
    if (pic_w <= 0 || pic_h <= 0 || cell.w <= 0 || cell.h <= 0 || cols <= 0 || rows <= 1) return {};
    const int room_w = cols * cell.w, room_h = (rows - 1) * cell.h;
    const int w = max_w > 0 ? std::min(room_w, max_w) : room_w;
    const int h = max_h > 0 ? std::min(room_h, max_h) : room_h;
    const int scale = std::min(w / pic_w, h / pic_h);
    if (scale < 1) return {};
    PixelFit f;
    f.fits = true;
    f.scale = scale;
    f.width = pic_w * scale;
    f.height = pic_h * scale;
    // Centred in the whole room, even where max_w capped the scale: 800 pixels of room and a
    // 640-wide picture at 8-pixel cells give column 10.
    f.col = (room_w - f.width) / 2 / cell.w;
    f.row = (room_h - f.height) / 2 / cell.h;
    return f;
}

}  // namespace terminal
