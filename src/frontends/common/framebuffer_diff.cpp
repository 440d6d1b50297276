#include "frontends/common/framebuffer_diff.hpp"

#include <bit>
#include <cstring>

namespace frontends {

void FramebufferDiff::reset(const std::uint8_t* pixels, int width, int height) {
    width_ = width;
    height_ = height;
    copy_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
}

void FramebufferDiff::take(const std::uint8_t* pixels, int width, int height, ChangedBands& changes, bool exact) {
    // The pixels of a word lie in memory order from its low byte on little-endian hosts.
    exact = exact && std::endian::native == std::endian::little;
    changes.reset(width, height, exact ? 1 : band);
    if (width != width_ || height != height_) {
        changes.mark_all();
        reset(pixels, width, height);
        return;
    }
    const int words = width / band;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* now = pixels + static_cast<std::size_t>(y) * width;
        std::uint8_t* was = copy_.data() + static_cast<std::size_t>(y) * width;
        // Most rows of a frame are as they were.
        if (std::memcmp(now, was, static_cast<std::size_t>(width)) == 0) continue;
        for (int w = 0; w < words; ++w) {
            std::uint64_t p, q;
            std::memcpy(&p, now + band * w, band);
            std::memcpy(&q, was + band * w, band);
            if (p == q) continue;
            if (exact) {
                const std::uint64_t d = p ^ q;
                changes.mark(y, band * w + std::countr_zero(d) / 8, band * w + 8 - std::countl_zero(d) / 8);
            } else {
                changes.mark_band(y, w);
            }
            std::memcpy(was + band * w, &p, band);
        }
        for (int x = band * words; x < width; ++x) {
            if (now[x] == was[x]) continue;
            if (exact)
                changes.mark(y, x, x + 1);
            else
                changes.mark_band(y, words);
            was[x] = now[x];
        }
    }
}

}  // namespace frontends
