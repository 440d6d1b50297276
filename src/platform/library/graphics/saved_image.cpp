// Saved images. Layout of a buffer for a w x h rectangle:
//   bytes 0-1  w, little-endian
//   bytes 2-3  h, little-endian
//   then h rows, top first, of (w + 1) / 2 bytes each: two pixels a byte, the left
//   one in the low nibble (colour numbers are 4 bits). The last byte of an odd-width
//   row has a zero high nibble.
// A 297 x 241 area takes 4 + 241 * 149 = 35,913 bytes.
#include "platform/library/graphics/saved_image.hpp"

#include <algorithm>
#include <cstdlib>

namespace pc {

namespace {

constexpr std::int64_t header_bytes = 4;

struct Extent {
    int left, top, width, height;
};

Extent normalised(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left) + 1, std::abs(bottom - top) + 1};
}

std::int64_t bytes_per_row(std::int64_t width) { return (width + 1) / 2; }

}  // namespace

unsigned image_size(int left, int top, int right, int bottom) {
    const Extent r = normalised(left, top, right, bottom);
    const std::int64_t bytes = header_bytes + bytes_per_row(r.width) * r.height;
    return bytes >= 65536 ? 0xFFFFu : static_cast<unsigned>(bytes);
}

long get_image(const GraphicsAdapter& g, int left, int top, int right, int bottom, void* buffer) {
    if (buffer == nullptr) return 0;
    const Extent r = normalised(left, top, right, bottom);
    if (r.width > 0xFFFF || r.height > 0xFFFF) return 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    out[0] = static_cast<std::uint8_t>(r.width);
    out[1] = static_cast<std::uint8_t>(r.width >> 8);
    out[2] = static_cast<std::uint8_t>(r.height);
    out[3] = static_cast<std::uint8_t>(r.height >> 8);
    const std::int64_t row_bytes = bytes_per_row(r.width);
    const int W = g.width(), H = g.height();
    // Screen columns of the rectangle, and how many precede the screen's left edge.
    const int x_from = std::max(r.left, 0), x_to = std::min(r.left + r.width, W);
    long read = 0;
    for (int j = 0; j < r.height; ++j) {
        std::uint8_t* row = out + header_bytes + row_bytes * j;
        std::fill(row, row + row_bytes, std::uint8_t{0});
        const int y = r.top + j;
        if (y < 0 || y >= H || x_from >= x_to) continue;
        const std::uint8_t* src = g.pixels() + static_cast<std::size_t>(y) * W;
        for (int x = x_from; x < x_to; ++x) {
            const int i = x - r.left;
            row[i >> 1] |= static_cast<std::uint8_t>((src[x] & 15) << ((i & 1) * 4));
        }
        read += x_to - x_from;
    }
    return read;
}

long put_image(GraphicsAdapter& g, int left, int top, const void* buffer, int op) {
    if (buffer == nullptr) return 0;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    const int w = in[0] | (in[1] << 8), h = in[2] | (in[3] << 8);
    const int W = g.width(), H = g.height();
    // An image that would cross the left or right edge is not drawn at all; rows
    // above or below the screen are skipped.
    if (w == 0 || left < 0 || static_cast<std::int64_t>(left) + w > W) return 0;
    const std::int64_t row_bytes = bytes_per_row(w);
    long written = 0;
    Rect area;
    for (int j = 0; j < h; ++j) {
        const std::int64_t y = static_cast<std::int64_t>(top) + j;
        if (y < 0) continue;
        if (y >= H) break;
        area = joined(area, {left, static_cast<int>(y), left + w - 1, static_cast<int>(y)});
        const std::uint8_t* row = in + header_bytes + row_bytes * j;
        std::uint8_t* dst = g.framebuffer() + static_cast<std::size_t>(y) * W + left;
        for (int i = 0; i < w; ++i) {
            const std::uint8_t v = (row[i >> 1] >> ((i & 1) * 4)) & 15;
            switch (op) {
            case 1: dst[i] ^= v; break;
            case 2: dst[i] |= v; break;
            case 3: dst[i] &= v; break;
            case 4: dst[i] = static_cast<std::uint8_t>(~v & 15); break;
            default: dst[i] = v; break;
            }
        }
        written += w;
    }
    if (written) g.wrote(area);
    return written;
}

}  // namespace pc
