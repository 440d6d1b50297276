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
                                  const std::vector<pc::AreaShape>& shapes, ChangedBands& changes) {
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
    // The words each row is compared in, each once: the areas of the lines of one
    // step overlap a lot.
    look_.reset(width, height, band);
    int top = height, bottom = -1;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const pc::Rect& a = areas[i];
        const int x0 = std::max(a.left, 0), x1 = std::min(a.right + 1, width);
        const int y0 = std::max(a.top, 0), y1 = std::min(a.bottom + 1, height);
        if (x0 >= x1 || y0 >= y1) continue;
        top = std::min(top, y0);
        bottom = std::max(bottom, y1 - 1);
        const pc::AreaShape shape = i < shapes.size() ? shapes[i] : pc::AreaShape::box;
        if (shape == pc::AreaShape::box || a.left == a.right || a.top == a.bottom) {
            for (int y = y0; y < y1; ++y) look_.mark(y, x0, x1);
            continue;
        }
        // A line's pixels lie within a pixel of the diagonal across the line, so
        // those of row t lie between the diagonal's x at rows t - 1 and t + 1, a
        // pixel out on either side. The diagonal's x in 16.16 fixed point from
        // its left end (down) or right end (up), which it falls short of by less
        // than a hundredth of a pixel over any screen: two pixels more each side.
        const std::int64_t slope = (static_cast<std::int64_t>(a.right - a.left) << 16) / (a.bottom - a.top);
        const bool down = shape == pc::AreaShape::line_down;
        for (int y = y0; y < y1; ++y) {
            const std::int64_t t = y - a.top;
            const int before = static_cast<int>(((t - 1) * slope) >> 16), after = static_cast<int>(((t + 1) * slope) >> 16);
            const int first = down ? a.left + before - 2 : a.right - after - 3;
            const int end = down ? a.left + after + 4 : a.right - before + 3;
            look_.mark(y, std::max(first, x0), std::min(end, x1));
        }
    }
    const int whole_words = width / band;
    for (int y = top; y <= bottom; ++y) {
        const std::uint64_t* row = look_.row(y);
        const std::uint8_t* now = pixels + static_cast<std::size_t>(y) * width;
        std::uint8_t* was = copy_.data() + static_cast<std::size_t>(y) * width;
        for (int i = 0; i < look_.words(); ++i) {
            for (std::uint64_t m = row[i]; m; m &= m - 1) {
                const int w = 64 * i + std::countr_zero(m);
                if (w >= whole_words) [[unlikely]] {
                    compare(now, y, band * w, width, changes, true);  // the part-word at the right edge
                    continue;
                }
                std::uint64_t p, q;
                std::memcpy(&p, now + band * w, band);
                std::memcpy(&q, was + band * w, band);
                if (p == q) continue;
                const std::uint64_t d = p ^ q;
                changes.mark(y, band * w + std::countr_zero(d) / 8, band * w + 8 - std::countl_zero(d) / 8);
                std::memcpy(was + band * w, &p, band);
            }
        }
    }
}

}  // namespace frontends
