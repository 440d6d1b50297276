#pragma once
#include <array>
#include <cstdint>

// What the window sends to the display a frame at speed digit 9 in a 640 x 480
// window, as SDL_UpdateWindowSurfaceRects was seen to get it: 60 frames a
// second of some 19 rectangles, 39,000 pixels together. Here 19 of 64 x 32 at
// places that move from frame to frame, so that the floor programs
// (bare_win32_blits, bare_sdl_blits) write and send as much as the program does
// and nothing else.
namespace floor_frames {

constexpr int width = 640, height = 480;
constexpr int rects_per_frame = 19;
constexpr int frames_per_second = 60;

struct Rect {
    int x, y, w, h;
};

using Rects = std::array<Rect, rects_per_frame>;

inline Rects rects_of(std::uint64_t frame) {
    Rects out{};
    std::uint32_t seed = 7;
    for (Rect& r : out) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(width - 64 - 100));
        const int y = static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(height - 32 - 100));
        r = {x + static_cast<int>(frame % 100), y + static_cast<int>(frame * 3 % 100), 64, 32};
    }
    return out;
}

// New pixels in `r` of a picture whose rows are `pitch` pixels apart.
inline void fill(std::uint32_t* pixels, int pitch, const Rect& r, std::uint64_t frame) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = r.x; x < r.x + r.w; ++x) row[x] = static_cast<std::uint32_t>(x + y + frame) * 0x010101u;
    }
}

}  // namespace floor_frames
