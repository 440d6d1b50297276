/*
 * Shrinks a picture of colour numbers to a grid of blocks, each taking the highest number among
 * its pixels. BlockCuts::of works out which pixels each block reads, and blocks_reading turns a
 * span of pixels into the span of blocks it touches. block_row_highest folds a block row's pixel
 * lines into one line of column maxima, then takes the highest across each block's columns.
 */
#include "frontends/terminal/block_highest.hpp"

#include <algorithm>
#include <cstring>

namespace terminal {

namespace {

// dst[i] = max(dst[i], src[i]), sixteen bytes at a time: this runs over every
// changed pixel of every frame.
void max_into(std::uint8_t* dst, const std::uint8_t* src, int n) {
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 a, b;
        // memcpy lets both pointers have any alignment, which a direct vector load would not.
        std::memcpy(&a, dst + i, 16);
        std::memcpy(&b, src + i, 16);
        a = a > b ? a : b;
        std::memcpy(dst + i, &a, 16);
    }
    for (; i < n; ++i) dst[i] = std::max(dst[i], src[i]);
}

}  // namespace

void BlockCuts::cut(int n, int k, std::vector<int>& start, std::vector<int>& end) {
    start.resize(static_cast<std::size_t>(k) + 1);
    end.resize(static_cast<std::size_t>(k));
    // 10 pixels in 4 blocks start at 0, 2, 5, 7, with 10 closing the last.
    for (int i = 0; i <= k; ++i) start[i] = static_cast<int>(static_cast<long long>(i) * n / k);
    // With more blocks than pixels, neighbours share one: 2 pixels in 4 blocks read 0, 0, 1, 1.
    for (int i = 0; i < k; ++i) end[i] = std::max(start[i] + 1, start[i + 1]);
}

const BlockCuts& BlockCuts::of(int width, int height, int out_w, int out_h) {
    // A later call on this thread with other sizes changes the object an earlier reference points
    // to.
    thread_local BlockCuts c;
    if (c.width != width || c.height != height || c.out_w != out_w || c.out_h != out_h) {
        c.width = width;
        c.height = height;
        c.out_w = out_w;
        c.out_h = out_h;
        cut(width, out_w, c.x_start, c.x_end);
        cut(height, out_h, c.y_start, c.y_end);
    }
    return c;
}

void BlockCuts::blocks_reading(int p0, int p1, int& first, int& end) const {
    // From the first block ending after p0 to the first starting at or after p1: with 10 pixels in
    // 4 blocks, pixels [4, 6) give blocks [1, 3).
    first = static_cast<int>(std::upper_bound(x_end.begin(), x_end.end(), p0) - x_end.begin());
    end = static_cast<int>(std::lower_bound(x_start.begin(), x_start.begin() + out_w, p1) - x_start.begin());
}

void block_row_highest(const std::uint8_t* pixels, const BlockCuts& cuts, int by, int first, int end,
                       std::uint8_t* out) {
    thread_local std::vector<std::uint8_t> column_max;
    const int w = cuts.width;
    // Needs first < end, as the last block is read at end - 1.
    const int x0 = cuts.x_start[first], x1 = cuts.x_end[end - 1];
    column_max.resize(static_cast<std::size_t>(w));
    std::uint8_t* cm = column_max.data();
    const int y0 = cuts.y_start[by], y1 = cuts.y_end[by];
    std::memcpy(cm + x0, pixels + static_cast<std::size_t>(y0) * w + x0, static_cast<std::size_t>(x1 - x0));
    for (int y = y0 + 1; y < y1; ++y) max_into(cm + x0, pixels + static_cast<std::size_t>(y) * w + x0, x1 - x0);
    for (int bx = first; bx < end; ++bx) {
        std::uint8_t m = 0;
        for (int x = cuts.x_start[bx]; x < cuts.x_end[bx]; ++x) m = std::max(m, cm[x]);
        out[bx - first] = m;
    }
}

}  // namespace terminal
