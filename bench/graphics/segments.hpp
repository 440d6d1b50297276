#pragma once
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace gfx_bench {

struct Segment {
    int x1, y1, x2, y2;
    std::uint8_t colour;
};

constexpr int screen_w = 640, screen_h = 480;

// Random segments with both ends in the top `rows` rows, in all directions and lengths.
inline std::vector<Segment> random_segments(int rows) {
    std::mt19937 rng(20240601);
    std::vector<Segment> v(300000);
    for (Segment& g : v) {
        g.x1 = static_cast<int>(rng() % screen_w);
        g.y1 = static_cast<int>(rng() % rows);
        g.x2 = static_cast<int>(rng() % screen_w);
        g.y2 = static_cast<int>(rng() % rows);
        g.colour = static_cast<std::uint8_t>(1 + rng() % 15);
    }
    return v;
}

// The same random in-screen segments every run.
inline const std::vector<Segment>& segments() {
    static const std::vector<Segment> s = random_segments(screen_h);
    return s;
}

// Mostly shallow segments in a band of 48 rows, whose 30 KB stay in the first-level
// cache: what the drawing loops cost without the memory traffic of a whole screen.
constexpr int band_h = 48;
inline const std::vector<Segment>& band_segments() {
    static const std::vector<Segment> s = random_segments(band_h);
    return s;
}

inline long pixels_of(const Segment& g) { return 1 + std::max(std::abs(g.x2 - g.x1), std::abs(g.y2 - g.y1)); }

inline long pixels_of(const std::vector<Segment>& v) {
    long t = 0;
    for (const Segment& g : v) t += pixels_of(g);
    return t;
}

inline long total_pixels() {
    static const long n = pixels_of(segments());
    return n;
}

}  // namespace gfx_bench
