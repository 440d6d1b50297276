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

// The same random in-screen segments every run, in all directions and lengths.
inline const std::vector<Segment>& segments() {
    static const std::vector<Segment> s = [] {
        std::mt19937 rng(20240601);
        std::vector<Segment> v(300000);
        for (Segment& g : v) {
            g.x1 = static_cast<int>(rng() % screen_w);
            g.y1 = static_cast<int>(rng() % screen_h);
            g.x2 = static_cast<int>(rng() % screen_w);
            g.y2 = static_cast<int>(rng() % screen_h);
            g.colour = static_cast<std::uint8_t>(1 + rng() % 15);
        }
        return v;
    }();
    return s;
}

inline long pixels_of(const Segment& g) { return 1 + std::max(std::abs(g.x2 - g.x1), std::abs(g.y2 - g.y1)); }

inline long total_pixels() {
    static const long n = [] {
        long t = 0;
        for (const Segment& g : segments()) t += pixels_of(g);
        return t;
    }();
    return n;
}

}  // namespace gfx_bench
