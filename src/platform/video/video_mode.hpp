#pragma once
#include "platform/video/adapter.hpp"

namespace pc {

// What the monitor is being sent: a colour text mode or a 16-colour graphics mode.
struct VideoMode {
    bool graphics = false;
    int width = 720;       // pixels across, as the monitor scans them
    int height = 400;      // lines
    int cell_width = 9;    // text modes only
    int cell_height = 16;  // text modes only
    int line_mode = 400;   // 200, 350, 400 or 480: decides how EGA palette values read
    bool has_dac = true;   // VGA: palette registers index the DAC
    bool mono = false;     // monochrome monitor
    double refresh_hz = 70.086;
    int cursor_start = 13;  // cursor scan lines within a text cell
    int cursor_end = 14;
};

// The text mode each adapter comes up in at power-on.
VideoMode text_mode_for(Adapter a);

// The 16-colour graphics modes of the BIOS mode set, by mode number.
namespace bios_mode {
constexpr int ega_640x200 = 0x0E;
constexpr int mono_640x350 = 0x0F;
constexpr int ega_640x350 = 0x10;
constexpr int vga_640x480 = 0x12;
}  // namespace bios_mode

// What an adapter scans in one of the BIOS graphics modes above.
VideoMode graphics_mode(Adapter a, int bios_mode_number);

}  // namespace pc
