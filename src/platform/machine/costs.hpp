#pragma once
#include <cstdint>

namespace pc {

// Emulated time, in nanoseconds, that each piece of work takes on the period PC
// (a 386 with a 16-bit VGA card). Tuned so that a pattern lasts a few seconds at
// the fastest digit, as it did on such a machine.
struct Costs {
    std::int64_t call = 4'000;         // any library or BIOS call: far call, dispatch
    std::int64_t line_setup = 55'000;  // clipping and Bresenham set-up
    std::int64_t line_pixel = 4'000;   // read-modify-write of a planar pixel
    std::int64_t clear_pixel = 35;     // whole-byte plane writes
    std::int64_t fill_pixel = 300;
    std::int64_t image_pixel = 250;       // getimage/putimage per pixel
    std::int64_t text_char = 60'000;      // one 8x8 glyph
    std::int64_t palette_write = 12'000;  // one DAC or palette register
    std::int64_t mode_set = 40'000'000;   // BIOS mode set with screen clear
    std::int64_t detect = 20'000'000;     // adapter detection
    std::int64_t rand = 9'000;
    std::int64_t keyboard_poll = 15'000;  // INT 16h
    std::int64_t bios_video = 30'000;     // INT 10h
    std::int64_t bios_clock = 14'000;     // INT 1Ah
    std::int64_t dos_time = 45'000;       // INT 21h get date and time
    std::int64_t clrscr = 1'500'000;      // 4000 bytes through the BIOS
    std::int64_t printf_char = 150'000;   // teletype output
    std::int64_t busy_pass = 3'000;       // one pass of a counted delay loop
};

const Costs& period_costs();

}  // namespace pc
