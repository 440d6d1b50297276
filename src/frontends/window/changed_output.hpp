#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/common/picture_fit.hpp"
#include "frontends/window/sharp_bilinear.hpp"

namespace window {

// The output pixels of `scaler` that read any source pixel `marks` marks, as
// rectangles that share no pixel, in order of their first rows: each run of
// output rows that read the same source rows gets the columns that read their
// marks, runs of columns less than `gap` apart joined, and a rectangle whose
// columns the next run has too grows down. So a thin diagonal line costs the
// pixels it reaches and barely more, none is scaled twice, and a text screen's
// changed cells make a few tall rectangles.
class ChangedOutput {
public:
    void find(const Scaler& scaler, const frontends::ChangedBands& marks, int gap, std::vector<picture::Rect>& out);

private:
    std::vector<std::uint8_t> marked_rows_;
    std::vector<std::uint64_t> both_;  // the bands of the two source rows an output row reads
    std::vector<Span> runs_;           // the columns of one run of rows
    // The rectangles that reach the run of rows so far, left to right, by index.
    std::vector<std::size_t> open_, next_open_;
};

}  // namespace window
