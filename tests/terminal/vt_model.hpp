#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/terminal/cell_grid.hpp"
#include "frontends/terminal/charset.hpp"
#include "frontends/terminal/colour_tier.hpp"

namespace terminal_test {

// Just enough of a terminal to replay what the encoder writes: cursor position
// (CUP, CUF), colours (SGR in all three tiers, kept as the numbers sent), UTF-8
// characters, no auto-wrap, and the synchronized-output markers. Counts what it
// saw, so that tests can tell how the bytes were spent.
struct VtColour {
    int kind = 0;  // 0 unset, 2 RGB, 5 indexed, 16 ANSI number 0..15 (PC order)
    std::uint32_t value = 0;
    friend bool operator==(const VtColour&, const VtColour&) = default;
};

struct VtCell {
    char32_t ch = U' ';
    VtColour fg, bg;
};

class VtModel {
public:
    VtModel(int cols, int rows);
    void feed(std::string_view bytes);

    const VtCell& at(int col, int row) const { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }
    int moves = 0;        // CUP and CUF sequences
    int colour_sets = 0;  // SGR sequences
    int glyphs = 0;       // characters written
    bool bad = false;     // something it does not understand

private:
    void sgr(const std::vector<int>& p);
    int cols_, rows_;
    std::vector<VtCell> cells_;
    int col_ = 0, row_ = 0;
    VtColour fg_, bg_;
};

// The colour as the terminal model records what the encoder sent for it.
VtColour sent(terminal::ColourTier tier, std::uint32_t rgb);

// Whether the replayed terminal shows the grid as a terminal of that character
// set is to show it.
::testing::AssertionResult shows(const VtModel& vt, const terminal::CellGrid& g, terminal::ColourTier tier,
                                 terminal::Charset charset = terminal::Charset::utf8);

}  // namespace terminal_test
