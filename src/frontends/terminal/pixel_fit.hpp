#pragma once
#include "frontends/terminal/graphics_method.hpp"

namespace terminal {

// Where a picture drawn in real pixels goes in the terminal.
struct PixelFit {
    bool fits = false;  // false: not even 1:1 fits, and half blocks show it
    int scale = 0;      // each picture pixel is scale x scale terminal pixels
    int col = 0;        // the cell of its top left corner
    int row = 0;
    int width = 0;  // its size in terminal pixels
    int height = 0;
    friend bool operator==(const PixelFit&, const PixelFit&) = default;
};

// The largest whole multiple of a pic_w x pic_h picture that fits a terminal of
// cols x rows cells of `cell` pixels, and within max_w x max_h pixels where those
// are above 0 (the largest image the terminal takes), centred and starting at a
// cell's corner. The last row stays free: a sixel that reaches it scrolls the screen.
PixelFit fit_pixels(int pic_w, int pic_h, int cols, int rows, CellPixels cell, int max_w = 0, int max_h = 0);

}  // namespace terminal
