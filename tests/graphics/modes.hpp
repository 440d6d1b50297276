#pragma once
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/video/adapter.hpp"
#include "platform/video/video_mode.hpp"

// The graphics modes the tests draw in, as the adapters open them.
namespace gfx_test {

inline pc::VideoMode vga_640x480() { return pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2); }
inline pc::VideoMode vga_640x350() { return pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 1); }
inline pc::VideoMode vga_640x200() { return pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 0); }
inline pc::VideoMode ega_640x350() { return pc::graphics_mode_for(pc::Adapter::ega, pc::driver::ega, 1); }
inline pc::VideoMode ega_640x200() { return pc::graphics_mode_for(pc::Adapter::ega, pc::driver::ega, 0); }
inline pc::VideoMode ega_mono_640x350() { return pc::graphics_mode_for(pc::Adapter::egamono, pc::driver::egamono, 3); }

// A small screen for pixel-exact checks: a standard mode cut to another size.
inline pc::VideoMode sized(pc::VideoMode m, int width, int height) {
    m.width = width;
    m.height = height;
    return m;
}

}  // namespace gfx_test
