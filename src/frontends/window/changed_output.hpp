#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/window/picture_fit.hpp"
#include "frontends/window/sharp_bilinear.hpp"

namespace window {

// The output pixels of `scaler` that read any source pixel `marks` marks, as
// rectangles that share no pixel, in order of rows: each run of output rows that
// read the same source rows gets the columns that read their marks, runs of
// columns less than `gap` apart joined. So a thin diagonal line costs the pixels
// it reaches and barely more, and none is scaled twice.
class ChangedOutput {
public:
    void find(const Scaler& scaler, const frontends::ChangedBands& marks, int gap, std::vector<Rect>& out);

private:
    std::vector<std::uint8_t> marked_rows_;
    std::vector<std::uint64_t> both_;  // the bands of the two source rows an output row reads
};

}  // namespace window
