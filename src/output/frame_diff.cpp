#include "output/frame_diff.hpp"

#include <algorithm>
#include <cstring>

namespace output {

namespace {

bool rows_equal(const std::uint32_t* a, const std::uint32_t* b, int w) {
    return std::memcmp(a, b, static_cast<std::size_t>(w) * sizeof(std::uint32_t)) == 0;
}

// Most of a changed rectangle is unchanged: runs of equal pixels are passed over
// eight at a time, which the compiler turns into vector compares.
constexpr int block = 8;

bool block_equal(const std::uint32_t* a, const std::uint32_t* b) {
    std::uint32_t d = 0;
    for (int i = 0; i < block; ++i) d |= a[i] ^ b[i];
    return d == 0;
}

// One past the last column in [from, to) where two rows differ, or `from`.
int end_of_difference(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
    int x = to;
    while (x - block >= from && block_equal(a + x - block, b + x - block)) x -= block;
    while (x > from && a[x - 1] == b[x - 1]) --x;
    return x;
}

// Colour numbers of a frame's few colours; the last hit is tried first, since
// neighbouring pixels mostly share a colour.
class ColourNumbers {
public:
    explicit ColourNumbers(std::vector<std::uint32_t>& colours) : colours_(colours) {}
    // The colour's number, or -1 when a new one would pass the limit.
    int number(std::uint32_t c) {
        if (c == last_colour_ && last_ >= 0) return last_;
        const auto it = std::find(colours_.begin(), colours_.end(), c);
        if (it != colours_.end()) {
            last_ = static_cast<int>(it - colours_.begin());
        } else {
            if (colours_.size() >= FrameChange::max_colours) return -1;
            colours_.push_back(c);
            last_ = static_cast<int>(colours_.size()) - 1;
        }
        last_colour_ = c;
        return last_;
    }

private:
    std::vector<std::uint32_t>& colours_;
    std::uint32_t last_colour_ = 0;
    int last_ = -1;
};

}  // namespace

int first_difference(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
    int x = from;
    while (x + block <= to && block_equal(a + x, b + x)) x += block;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

picture::Rect changed_rect(const picture::Frame& before, const picture::Frame& now) {
    const int w = now.width, h = now.height;
    auto row = [w](const picture::Frame& f, int y) { return f.rgb.data() + static_cast<std::size_t>(y) * w; };
    int top = 0;
    while (top < h && rows_equal(row(before, top), row(now, top), w)) ++top;
    if (top == h) return {};
    int bottom = h - 1;
    while (bottom > top && rows_equal(row(before, bottom), row(now, bottom), w)) --bottom;
    // Columns: each row only needs looking at outside the span found so far.
    int left = w, right = 0;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* a = row(before, y);
        const std::uint32_t* b = row(now, y);
        left = first_difference(a, b, 0, left);
        right = std::max(right, end_of_difference(a, b, std::max(right, left), w));
    }
    return {left, top, right - left, bottom - top + 1};
}

void diff_frames(const picture::Frame& before, const picture::Frame& now, FrameChange& out) {
    const bool first = before.width == 0 || before.height == 0;
    out.rect = first ? picture::Rect{0, 0, now.width, now.height} : changed_rect(before, now);
    out.colours.clear();
    out.too_many_colours = false;
    const picture::Rect r = out.rect;
    out.pixels.resize(static_cast<std::size_t>(std::max(r.w, 0)) * std::max(r.h, 0));
    ColourNumbers numbers(out.colours);
    std::uint8_t* dst = out.pixels.data();
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * now.width + r.x;
        const std::uint32_t* b = now.rgb.data() + at;
        const std::uint32_t* a = first ? nullptr : before.rgb.data() + at;
        for (int x = 0; x < r.w; ++x) {
            if (a) {
                const int changed = first_difference(a, b, x, r.w);
                std::memset(dst, FrameChange::unchanged, static_cast<std::size_t>(changed - x));
                dst += changed - x;
                x = changed;
                if (x == r.w) break;
            }
            const int n = numbers.number(b[x]);
            if (n < 0) {
                out.too_many_colours = true;
                return;
            }
            *dst++ = static_cast<std::uint8_t>(n);
        }
    }
}

}  // namespace output
