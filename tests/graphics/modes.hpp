#pragma once
#include "platform/video_mode.hpp"

// The graphics modes the program uses, spelled out so the tests do not depend on
// the adapter tables.
namespace gfx_test {

inline pc::VideoMode graphics(int width, int height, int line_mode, bool dac, bool mono = false) {
    pc::VideoMode m;
    m.graphics = true;
    m.width = width;
    m.height = height;
    m.line_mode = line_mode;
    m.has_dac = dac;
    m.mono = mono;
    return m;
}

inline pc::VideoMode vga_640x480() { return graphics(640, 480, 480, true); }
inline pc::VideoMode vga_640x350() { return graphics(640, 350, 350, true); }
inline pc::VideoMode vga_640x200() { return graphics(640, 200, 200, true); }
inline pc::VideoMode ega_640x350() { return graphics(640, 350, 350, false); }
inline pc::VideoMode ega_640x200() { return graphics(640, 200, 200, false); }
inline pc::VideoMode ega_mono_640x350() { return graphics(640, 350, 350, false, true); }

}  // namespace gfx_test
