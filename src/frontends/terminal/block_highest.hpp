#pragma once
#include <cstdint>
#include <vector>

namespace terminal {

// A picture of width x height pixels cut into out_w x out_h blocks, as even as
// whole pixels allow: block i of a row reads pixels [x_start[i], x_end[i]), at
// least one, and likewise down.
struct BlockCuts {
    int width = -1, height = -1, out_w = -1, out_h = -1;
    std::vector<int> x_start, x_end, y_start, y_end;

    // The cuts for these sizes, made again only when the sizes change, which is
    // seldom. One set a thread.
    static const BlockCuts& of(int width, int height, int out_w, int out_h);
    // The blocks of a row that read any of pixels [p0, p1).
    void blocks_reading(int p0, int p1, int& first, int& end) const;

private:
    static void cut(int n, int k, std::vector<int>& start, std::vector<int>& end);
};

// The highest colour number of blocks [first, end) of block row `by` into out, so
// that a thin line in any colour stays visible.
void block_row_highest(const std::uint8_t* pixels, const BlockCuts& cuts, int by, int first, int end,
                       std::uint8_t* out);

}  // namespace terminal
