#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_test {

// Just enough of a sixel terminal to replay what the pixel picture writes: a
// canvas of cols x rows cells of cell_w x cell_h pixels, the cursor (CUP), the
// clear of the whole screen in the background colour (SGR 40 or 48;2;0;0;0, ED 2),
// and sixel images at the cursor's cell: colours by percentages, repeats,
// transparent or not (P2), each image cut at the canvas. Sixel colours are turned
// back into channels as xterm does, rounding. Counts what it saw.
class SixelModel {
public:
    SixelModel(int cols, int rows, int cell_w, int cell_h);
    void feed(std::string_view bytes);

    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    int images = 0;         // sixel images
    int clears = 0;         // ED 2
    bool scrolled = false;  // an image reached the last row
    bool bad = false;       // something it does not understand
    std::string why;        // what that was

private:
    void image(std::string_view body);
    int width_, height_, cell_w_, cell_h_, rows_;
    std::vector<std::uint32_t> pixels_;
    int col_ = 0, row_ = 0;
    std::uint32_t background_ = 0xFFFFFF;  // what a clear paints
};

// A 0..255 channel after the trip through a sixel percentage.
std::uint32_t through_percent(std::uint32_t rgb);

}  // namespace terminal_test
