#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/terminal/cell_grid.hpp"
#include "frontends/terminal/drawn_from.hpp"

namespace terminal {

struct TextPicture {
    const std::uint8_t* memory = nullptr;  // 80 x 25 cells of character, attribute
    ColourTable colours{};
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor_on = false;  // cursor phase: shown
    bool blink_on = true;    // blinking characters phase: shown
};

struct GraphicsPicture {
    const std::uint8_t* pixels = nullptr;  // colour numbers, row by row
    int width = 0;
    int height = 0;
    ColourTable colours{};
};

// The text screen cell for cell, centred in `grid` (which keeps its size), black
// around it; the too-small line when it does not fit.
void draw_text_picture(const TextPicture& pic, CellGrid& grid);

// The same over a grid that shows an earlier text screen at this size: writes
// only the screen's own cells.
void update_text_picture(const TextPicture& pic, CellGrid& grid);

// The graphics picture in half blocks at the largest 4:3 size that fits, centred,
// black around it. Each sub-pixel shows the highest colour number of its block of
// screen pixels, so that a thin line in any colour stays visible.
void draw_graphics_picture(const GraphicsPicture& pic, CellGrid& grid);

// The same over a grid that shows the previous frame of this picture at this size
// and in these colours: converts and writes only the cells whose blocks hold
// pixels that `changes` marks.
void update_graphics_picture(const GraphicsPicture& pic, const ChangedBands& changes, CellGrid& grid);

// The too-small line, centred in the middle row, naming the size needed.
void draw_too_small(CellGrid& grid, int need_cols, int need_rows);

}  // namespace terminal
