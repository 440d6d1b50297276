#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace frontends {

// Which parts of a surface of width x height units (pixels, cells) changed: a bit
// for each band of a row, bands of a power of two units. A mark covers whole
// bands, so the record may say too much but never too little.
class ChangedBands {
public:
    // The surface at this size with nothing changed, in bands of `band` units
    // (rounded up to a power of two).
    void reset(int width, int height, int band = 1) {
        width_ = std::max(0, width);
        height_ = std::max(0, height);
        shift_ = std::countr_zero(std::bit_ceil(static_cast<unsigned>(std::max(1, band))));
        const int bands = (width_ + (1 << shift_) - 1) >> shift_;
        words_ = std::max(1, (bands + 63) / 64);
        bits_.assign(static_cast<std::size_t>(height_) * words_, 0);
        all_.assign(static_cast<std::size_t>(words_), 0);
        for (int b = 0; b < bands; ++b) all_[static_cast<std::size_t>(b / 64)] |= std::uint64_t{1} << (b % 64);
    }
    void clear() { std::fill(bits_.begin(), bits_.end(), 0); }
    void mark_all() {
        for (int r = 0; r < height_; ++r) std::copy(all_.begin(), all_.end(), bits_.begin() + r * words_);
    }
    // Units [first, end) of one row.
    void mark(int row, int first, int end) {
        first = std::max(first, 0);
        end = std::min(end, width_);
        if (first >= end) return;
        std::uint64_t* w = bits_.data() + static_cast<std::size_t>(row) * words_;
        const int lo = first >> shift_, hi = (end - 1) >> shift_;
        for (int b = lo; b <= hi;) {
            const int in_word = b % 64, last = std::min(63, in_word + (hi - b));
            w[b / 64] |= (~std::uint64_t{0} << in_word) & (~std::uint64_t{0} >> (63 - last));
            b += last - in_word + 1;
        }
    }
    void mark_band(int row, int band) {
        bits_[static_cast<std::size_t>(row) * words_ + band / 64] |= std::uint64_t{1} << (band % 64);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // The bands of one row, words() words; all_bands() has every band of a row.
    int words() const { return words_; }
    const std::uint64_t* row(int r) const { return bits_.data() + static_cast<std::size_t>(r) * words_; }
    const std::uint64_t* all_bands() const { return all_.data(); }
    bool any(const std::uint64_t* bands) const {
        for (int i = 0; i < words_; ++i)
            if (bands[i]) return true;
        return false;
    }

    // f(first, end) for each run of units that `bands` (words() words) marks, left
    // to right, clipped to the width.
    template <class F>
    void for_each_span(const std::uint64_t* bands, F f) const {
        int start = 0, end = 0;  // the run so far, in bands
        for (int i = 0; i < words_; ++i) {
            std::uint64_t m = bands[i];
            int pos = 64 * i;
            while (m) {
                const int skip = std::countr_zero(m);
                m >>= skip;
                pos += skip;
                const int len = std::countr_one(m);
                if (pos != end) {
                    if (end > start) f(start << shift_, std::min(width_, end << shift_));
                    start = pos;
                }
                end = pos + len;
                pos += len;
                m = len >= 64 ? 0 : m >> len;
            }
        }
        if (end > start) f(start << shift_, std::min(width_, end << shift_));
    }

private:
    int width_ = 0;
    int height_ = 0;
    int shift_ = 0;
    int words_ = 1;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> all_;
};

}  // namespace frontends
