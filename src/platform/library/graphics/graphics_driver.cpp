/*
 * Maps a display adapter to a driver number, a driver number to its span of modes, and the pair of
 * driver and mode to the screen to open. A negative driver number means failure and has no modes,
 * so test for it before asking for a screen.
 */
#include "platform/library/graphics/graphics_driver.hpp"

namespace pc {

int detected_driver(Adapter a) {
    switch (a) {
    case Adapter::vga: return driver::vga;
    case Adapter::ega: return driver::ega;
    case Adapter::ega64: return driver::ega64;
    case Adapter::egamono: return driver::egamono;
    // Detected, but only the EGA/VGA driver is linked in and no driver file is
    // on disk: initgraph fails.
    case Adapter::cga:
    case Adapter::hercules: return driver::grFileNotFound;
    }
    return driver::grNotDetected;
}

ModeRange mode_range(int drv) {
    switch (drv) {
    case driver::cga: return {0, 4};
    case driver::ega: return {0, 1};
    case driver::ega64: return {0, 1};
    case driver::egamono: return {3, 3};
    case driver::hercmono: return {0, 0};
    case driver::vga: return {0, 2};
    default: return {-1, -1};
    }
}

// The mode is not range-checked here, so check it against mode_range first. VGA mode 2 is 640x480;
// its modes 1 and 0 fall through to the EGA sizes, 640x350 and 640x200.
VideoMode graphics_mode_for(Adapter a, int drv, int mode) {
    if (drv == driver::egamono) return graphics_mode(a, bios_mode::mono_640x350);
    if (drv == driver::vga && mode == 2) return graphics_mode(a, bios_mode::vga_640x480);
    return graphics_mode(a, mode == 1 ? bios_mode::ega_640x350 : bios_mode::ega_640x200);
}

}  // namespace pc
