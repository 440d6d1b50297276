#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/video/video_mode.hpp"

namespace pc {

struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;  // 0..63 each
};

// The EGA/VGA graphics hardware together with the drawing state of the graphics
// library. Pixels hold colour numbers 0..15; colours are looked up only when the
// picture is shown, so palette changes show at once without redrawing.
//
// Every drawing call returns the number of pixels it wrote (clipped pixels not
// counted) so that the caller can charge emulated time for the work.
class GraphicsAdapter {
public:
    GraphicsAdapter();

    // Switch to a graphics mode: screen cleared, default palette (and DAC on VGA),
    // background 0, solid thin lines, colour 15, fill solid 15, default text style.
    void set_mode(const VideoMode& mode);
    const VideoMode& mode() const { return mode_; }
    int width() const { return mode_.width; }
    int height() const { return mode_.height; }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    std::uint8_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * mode_.width + x]; }

    // Drawing state of the graphics library.
    void set_color(int c) { color_ = c & 15; }
    int color() const { return color_; }
    void set_line_style(int style, unsigned pattern, int thickness);
    void set_fill_style(int pattern, int color);
    void set_text_style(int font, int direction, int size);
    void set_text_justify(int horiz, int vert);
    int text_width(const char* s) const;
    int text_height(const char* s) const;

    long clear();                                   // whole screen colour 0
    long line(int x1, int y1, int x2, int y2);      // both ends, clipped, style, thickness
    long fill_poly(int n, const int* xy);           // filled with fill style, outlined
    long out_text(int x, int y, const char* text);  // 8x8 font, justification applied

    // Saved-image services. The buffer layout is ours; see image.cpp.
    unsigned image_size(int left, int top, int right, int bottom) const;
    long get_image(int left, int top, int right, int bottom, void* buffer) const;
    long put_image(int left, int top, const void* buffer, int op);

    // BIOS teletype output in a graphics mode: one character cell of the mode's
    // BIOS font, and scrolling the whole screen up by one text row.
    int bios_font_height() const;
    void put_bios_char(int col, int row, unsigned char ch, int color);
    void scroll_bios_rows();

    // Colour hardware.
    void set_bk_color(int c);                          // palette register 0 from register c
    void set_rgb_palette(int n, int r, int g, int b);  // DAC entry n; no effect without a DAC
    std::uint8_t palette_register(int c) const { return palette_[c & 15]; }
    Rgb6 dac(int i) const { return dac_[i & 255]; }

    // 0x00RRGGBB of each colour number 0..15 as the monitor shows it now.
    std::array<std::uint32_t, 16> colour_table() const;

    // Bumped whenever any pixel may have changed, and whenever the shown colours may have.
    std::uint64_t pixel_generation() const { return pixel_gen_; }
    std::uint64_t colour_generation() const { return colour_gen_; }

private:
    void load_default_colours();
    long thin_line(int x1, int y1, int x2, int y2);  // one pixel wide, current style
    long fill_interior(int n, const int* xy, std::uint8_t colour);

    VideoMode mode_;
    std::vector<std::uint8_t> pixels_;
    std::array<std::uint8_t, 16> palette_{};
    std::array<Rgb6, 256> dac_{};
    int color_ = 15;
    int line_style_ = 0;
    unsigned line_pattern_ = 0xFFFF;
    int thickness_ = 1;
    int fill_pattern_ = 1;
    int fill_color_ = 15;
    int text_font_ = 0, text_dir_ = 0, text_size_ = 1;
    int justify_h_ = 0, justify_v_ = 2;
    std::uint64_t pixel_gen_ = 0;
    std::uint64_t colour_gen_ = 0;
};

// How a 6-bit palette register value reads on an EGA monitor in a given line mode.
std::uint32_t ega_palette_rgb(std::uint8_t value, int line_mode);
// 6-bit DAC component to 8 bits: copies the top bits into the bottom, so 63 -> 255.
constexpr std::uint8_t dac_to_8bit(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace pc
