#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/video/change_record.hpp"
#include "platform/video/video_mode.hpp"

namespace pc {

using ChangeMark = ChangeRecord::Mark;

struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;  // 0..63 each
};

// The EGA/VGA graphics hardware: video memory, the sixteen palette registers, the
// VGA's DAC and the mode it scans. Pixels hold colour numbers 0..15; colours are
// looked up only when the picture is shown, so palette changes show at once without
// redrawing. Drawing is the graphics library's and the BIOS's work: they write into
// framebuffer() and say where with wrote().
class GraphicsAdapter {
public:
    GraphicsAdapter();

    // A BIOS mode set: video memory cleared, default palette registers (and DAC on VGA).
    void set_mode(const VideoMode& mode);
    const VideoMode& mode() const { return mode_; }
    int width() const { return mode_.width; }
    int height() const { return mode_.height; }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    std::uint8_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * mode_.width + x]; }

    // Video memory, one byte per pixel, width() bytes a row, for the code that draws.
    std::uint8_t* framebuffer() { return pixels_.data(); }
    // Whoever wrote into framebuffer() calls this after each drawing operation, with a
    // rectangle on the screen that holds every pixel it wrote, and where in it they lie.
    void wrote(const Rect& area, AreaShape shape = AreaShape::box) {
        ++pixel_gen_;
        changes_.add(area, shape);
    }
    // Colour 0 everywhere; returns the number of pixels written.
    long clear();

    // What changed on the screen, for the front ends to show only that. Each reader
    // (a window, a terminal, a recorder) keeps its own mark, starting from
    // change_mark(), and asks with it:
    //   pc::ChangeMark mark = g.change_mark();
    //   ...
    //   const pc::Changes c = g.take_changes(mark);
    //   if (c.everything) redraw all; else redraw each of c.areas (c.shapes: where in each)
    // A mode set and any palette-register or DAC write change everything.
    ChangeMark change_mark() const { return changes_.mark(); }
    Changes take_changes(ChangeMark& mark) const {
        Changes c = changes_.since(mark);
        mark = changes_.mark();
        return c;
    }

    // Colour hardware. Without a DAC (EGA) a DAC write does nothing.
    void set_palette_register(int c, std::uint8_t value);
    std::uint8_t palette_register(int c) const { return palette_[c & 15]; }
    void set_dac(int i, Rgb6 colour);
    Rgb6 dac(int i) const { return dac_[i & 255]; }

    // 0x00RRGGBB of each colour number 0..15 as the monitor shows it now.
    std::array<std::uint32_t, 16> colour_table() const;

    // Bumped whenever any pixel may have changed, and whenever the shown colours may have.
    std::uint64_t pixel_generation() const { return pixel_gen_; }
    std::uint64_t colour_generation() const { return colour_gen_; }

private:
    void load_default_colours();

    VideoMode mode_;
    std::vector<std::uint8_t> pixels_;
    std::array<std::uint8_t, 16> palette_{};
    std::array<Rgb6, 256> dac_{};
    std::uint64_t pixel_gen_ = 0;
    std::uint64_t colour_gen_ = 0;
    ChangeRecord changes_;
};

// How a 6-bit palette register value reads on an EGA monitor in a given line mode.
std::uint32_t ega_palette_rgb(std::uint8_t value, int line_mode);
// 6-bit DAC component to 8 bits: copies the top bits into the bottom, so 63 -> 255.
constexpr std::uint8_t dac_to_8bit(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace pc
