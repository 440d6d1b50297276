/*
 * Builds the description of the picture an adapter sends to its monitor, in text at power-on or in
 * a graphics mode. Two helpers fill in a VideoMode from the values that differ, and the public
 * functions choose those values by adapter and mode number. The results are plain values and
 * nothing is kept between calls.
 */
#include "platform/video/video_mode.hpp"

namespace pc {

namespace {
// Refresh rates of the period monitors.
constexpr double vga_70 = 70.086;  // 449 lines at 31.47 kHz
constexpr double vga_60 = 59.940;  // 525 lines
constexpr double ega_350 = 59.70;
constexpr double ega_200 = 59.92;
constexpr double mono_50 = 50.0;

VideoMode text(int w, int h, int cw, int ch, int line_mode, bool dac, bool mono, double hz, int cs, int ce) {
    VideoMode m;
    m.graphics = false;
    m.width = w;
    m.height = h;
    m.cell_width = cw;
    m.cell_height = ch;
    m.line_mode = line_mode;
    m.has_dac = dac;
    m.mono = mono;
    m.refresh_hz = hz;
    m.cursor_start = cs;
    m.cursor_end = ce;
    return m;
}

VideoMode graphics(int w, int h, bool dac, bool mono, double hz) {
    VideoMode m;
    m.graphics = true;
    m.width = w;
    m.height = h;
    m.cell_width = 8;
    m.cell_height = 8;
    // The height doubles as line mode, so 200-line graphics read palette values as RGBI and taller
    // ones as rgbRGB.
    m.line_mode = h;
    m.has_dac = dac;
    m.mono = mono;
    m.refresh_hz = hz;
    return m;
}
}  // namespace

VideoMode text_mode_for(Adapter a) {
    switch (a) {
    case Adapter::vga: return text(720, 400, 9, 16, 400, true, false, vga_70, 13, 14);
    case Adapter::ega:
    case Adapter::ega64: return text(640, 350, 8, 14, 350, false, false, ega_350, 11, 12);
    case Adapter::cga: return text(640, 200, 8, 8, 200, false, false, ega_200, 6, 7);
    case Adapter::egamono:
    case Adapter::hercules: return text(720, 350, 9, 14, 350, false, true, mono_50, 11, 12);
    }
    // Reached only if the value is none of the enumerators listed above.
    return text(720, 400, 9, 16, 400, true, false, vga_70, 13, 14);
}

VideoMode graphics_mode(Adapter a, int number) {
    const bool vga = a == Adapter::vga;
    switch (number) {
    case bios_mode::mono_640x350: return graphics(640, 350, false, true, mono_50);
    case bios_mode::vga_640x480: return graphics(640, 480, vga, false, vga_60);
    case bios_mode::ega_640x350: return graphics(640, 350, vga, false, vga ? vga_70 : ega_350);
    // An unlisted number gets the 640 x 200 mode, just as ega_640x200 does.
    default: return graphics(640, 200, vga, false, vga ? vga_70 : ega_200);
    }
}

}  // namespace pc
