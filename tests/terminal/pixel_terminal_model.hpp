#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_test {

// Just enough of a terminal that shows pixels to replay what the pixel picture
// writes: a canvas of cols x rows cells of cell_w x cell_h pixels, the cursor
// (CUP), the clear of the whole screen in the background colour (SGR 40 or
// 48;2;0;0;0, ED 2), sixel images at the cursor's cell (colours by percentages,
// repeats, transparent or not by P2), and kitty's images (deflated RGB or RGBA in
// base64 chunks, at a pixel offset into the cursor's cell, stacked by z and id,
// deleted all at once); each image cut at the canvas. Sixel colours are turned
// back into channels as xterm does, rounding; a colour defined after an image's
// first sixel is an error, as xterm paints it in another. Counts what it saw.
class PixelTerminalModel {
public:
    PixelTerminalModel(int cols, int rows, int cell_w, int cell_h);
    void feed(std::string_view bytes);

    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    int images = 0;              // sixel images
    int kitty_images = 0;        // kitty images shown
    int kitty_deletes = 0;       // of all kitty images at once
    std::size_t kitty_kept = 0;  // kitty images the terminal holds now
    int clears = 0;              // ED 2
    bool scrolled = false;       // an image reached the last row
    bool bad = false;            // something it does not understand
    std::string why;             // what that was

private:
    void read(std::string_view bytes);
    void image(std::string_view body);
    void kitty(std::string_view keys, std::string_view payload);
    void repaint();
    // Kitty images stay apart from the text layer: the canvas is the text layer
    // (cleared, sixel) with them on top, by z, then id.
    struct KittyImage {
        std::uint32_t id;
        int z, x, y, w, h;
        bool alpha;
        std::vector<std::uint8_t> pixels;
    };
    std::vector<KittyImage> kitty_;
    std::vector<std::size_t> kitty_placed_;  // those on the screen
    std::string chunks_, first_keys_;
    bool dirty_ = false;
    int width_, height_, cell_w_, cell_h_, rows_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> text_layer_;
    int col_ = 0, row_ = 0;
    std::uint32_t background_ = 0xFFFFFF;  // what a clear paints
};

// A 0..255 channel after the trip through a sixel percentage.
std::uint32_t through_percent(std::uint32_t rgb);

}  // namespace terminal_test
