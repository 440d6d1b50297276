#pragma once
#include "platform/video/adapter.hpp"
#include "platform/video/video_mode.hpp"

namespace pc {

// Graphics driver numbers as the graphics library reports them.
namespace driver {
constexpr int detect = 0;
constexpr int cga = 1;
constexpr int ega = 3;
constexpr int ega64 = 4;
constexpr int egamono = 5;
constexpr int hercmono = 7;
constexpr int vga = 9;
constexpr int grNotDetected = -2;
constexpr int grFileNotFound = -3;
}  // namespace driver

// What the built-in EGA/VGA driver's detection answers for an adapter.
// Negative: the driver does not serve it.
int detected_driver(Adapter a);

struct ModeRange {
    int lo, hi;
};
ModeRange mode_range(int driver);

// The screen that (driver, mode) opens on an adapter.
VideoMode graphics_mode_for(Adapter a, int driver, int mode);

}  // namespace pc
