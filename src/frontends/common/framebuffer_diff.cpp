/*
 * Compares a frame with the copy kept of the last one, marks what differs and updates the copy in
 * the same pass. take() goes over the whole frame, take_within() over one column span per row;
 * both first size `changes`, then leave the rows to compare(). A new size skips the comparison,
 * marks everything and copies the frame afresh.
 */
#include "frontends/common/framebuffer_diff.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace frontends {

void FramebufferDiff::reset(const std::uint8_t* pixels, int width, int height) {
    width_ = width;
    height_ = height;
    copy_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
}

void FramebufferDiff::compare(const std::uint8_t* now, int y, int first, int end, ChangedBands& changes, bool exact) {
    std::uint8_t* was = copy_.data() + static_cast<std::size_t>(y) * width_;
    const int words = width_ / band;
    // Rounded up, as `first` is rounded down: columns [3, 10) of a 20-pixel row take words 0 and
    // 1, so columns 0 to 15. Pixels 16 to 19 fill no word; the last loop takes those below `end`.
    const int w_end = std::min(words, (end + band - 1) / band);
    int w = first / band;
    for (; w < w_end; ++w) {
        std::uint64_t p, q;
        std::memcpy(&p, now + band * w, band);
        std::memcpy(&q, was + band * w, band);
        if (p == q) continue;
        if (exact) {
            // The lowest and highest set bits lie in the first and last differing pixel. With
            // pixels 2 and 5 changed, both zero counts divided by 8 give 2, so [2, 6) is marked,
            // pixels 3 and 4 included.
            const std::uint64_t d = p ^ q;
            changes.mark(y, band * w + std::countr_zero(d) / 8, band * w + 8 - std::countl_zero(d) / 8);
        } else {
            changes.mark_band(y, w);
        }
        std::memcpy(was + band * w, &p, band);
    }
    for (int x = std::max(band * words, first); x < end; ++x) {
        if (now[x] == was[x]) continue;
        if (exact)
            changes.mark(y, x, x + 1);
        else
            changes.mark_band(y, words);
        was[x] = now[x];
    }
}

void FramebufferDiff::take(const std::uint8_t* pixels, int width, int height, ChangedBands& changes, bool exact) {
    // The pixels of a word lie in memory order from its low byte on little-endian hosts.
    exact = exact && std::endian::native == std::endian::little;
    // The band size must suit compare(): mark_band() sets bit w for word w, which stands for 8
    // pixels only with bands of 8.
    changes.reset(width, height, exact ? 1 : band);
    if (width != width_ || height != height_) {
        changes.mark_all();
        reset(pixels, width, height);
        return;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* now = pixels + static_cast<std::size_t>(y) * width;
        // Most rows of a frame are as they were.
        if (std::memcmp(now, copy_.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width)) == 0)
            continue;
        compare(now, y, 0, width, changes, exact);
    }
}

void FramebufferDiff::take_within(const std::uint8_t* pixels, int width, int height, const std::vector<pc::Rect>& areas,
                                  ChangedBands& changes) {
    if constexpr (std::endian::native != std::endian::little) {
        take(pixels, width, height, changes, true);
        return;
    }
    changes.reset(width, height, 1);
    if (width != width_ || height != height_) {
        changes.mark_all();
        reset(pixels, width, height);
        return;
    }
    // Each row compared once, from the leftmost to the rightmost column any area
    // gives it: the areas of the lines of one step overlap a lot.
    spans_.assign(static_cast<std::size_t>(height), {width, 0});
    int top = height, bottom = -1;
    for (const pc::Rect& a : areas) {
        // Right and bottom edges are inclusive, hence the + 1: columns 0 to 9 become [0, 10).
        const int x0 = std::max(a.left, 0), x1 = std::min(a.right + 1, width);
        const int y0 = std::max(a.top, 0), y1 = std::min(a.bottom + 1, height);
        if (x0 >= x1 || y0 >= y1) continue;
        top = std::min(top, y0);
        bottom = std::max(bottom, y1 - 1);
        for (int y = y0; y < y1; ++y) {
            auto& s = spans_[static_cast<std::size_t>(y)];
            s.first = std::min(s.first, x0);
            s.second = std::max(s.second, x1);
        }
    }
    // Rows that no area touched still hold {width, 0} and are skipped; with no area at all, bottom
    // stays -1 and the loop does not run.
    for (int y = top; y <= bottom; ++y) {
        const auto& s = spans_[static_cast<std::size_t>(y)];
        if (s.first < s.second)
            compare(pixels + static_cast<std::size_t>(y) * width, y, s.first, s.second, changes, true);
    }
}

}  // namespace frontends
