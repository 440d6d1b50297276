#pragma once
#include <cstdint>
#include <vector>

#include "platform/video/graphics_adapter.hpp"
#include "platform/video/text_screen.hpp"
#include "platform/video/video_mode.hpp"

namespace pc {
class Machine;
}

namespace picture {

// A picture in 0x00RRGGBB pixels, row by row.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

// The text screen as the monitor shows it in `mode`: 9-pixel cells on VGA (column 9
// repeats column 8 for C0h..DFh), the cursor in its cell's foreground colour and
// blinking on a 16-frame cycle, blinking attributes on a 32-frame cycle. With
// `rows` (bit r: text row r), only those rows are drawn into a frame of the
// same mode, the rest left as they were. With `pixel`, each colour goes into
// `out` as it makes it of 0x00RRGGBB (a host's own byte order).
inline constexpr std::uint32_t all_text_rows = (1u << pc::TextScreen::rows) - 1;
using PixelOf = std::uint32_t (*)(std::uint32_t rgb);
void render_text(const pc::TextScreen& text, const pc::VideoMode& mode, std::uint64_t frame_number, Frame& out,
                 std::uint32_t rows = all_text_rows, PixelOf pixel = nullptr);
// Cells first_col..end_col - 1 of text row `row` only, into a frame of the same
// mode (made of that size where it is not), the rest left as they were.
void render_text_cells(const pc::TextScreen& text, const pc::VideoMode& mode, std::uint64_t frame_number, Frame& out,
                       int row, int first_col, int end_col, PixelOf pixel = nullptr);

// The framebuffer with every colour number looked up through the palette (and DAC).
void render_graphics(const pc::GraphicsAdapter& g, Frame& out);

// Whatever the machine shows now.
void render_screen(const pc::Machine& m, std::uint64_t frame_number, Frame& out);

// The 4:3 size the monitor shows a screen of this width at: 720 x 540 for
// 720-wide modes (text in 9-dot cells), 640 x 480 for the others.
inline int monitor_width(int screen_width) { return screen_width == 720 ? 720 : 640; }
inline int monitor_height(int screen_width) { return screen_width == 720 ? 540 : 480; }

// The picture stretched by whole rows and columns (nearest) to its 4:3 size.
void stretch_to_4_3(const Frame& in, Frame& out);
// The same for rows [top, bottom) of the 4:3 picture only (clipped to it): `out`
// keeps its other rows, and is sized first where it is not yet of that size.
void stretch_to_4_3(const Frame& in, Frame& out, int top, int bottom);
// And of those rows only columns [left, right) of the 4:3 picture.
void stretch_to_4_3(const Frame& in, Frame& out, int top, int bottom, int left, int right);
// The first row of the 4:3 picture `picture_height` high that shows row
// `source_row` of a picture `source_height` high (source_height for the row
// past the last gives picture_height).
inline int first_row_showing(int source_row, int source_height, int picture_height) {
    return static_cast<int>((static_cast<std::int64_t>(source_row) * picture_height + source_height - 1) /
                            source_height);
}

// What the monitor shows at its 4:3 size, with the blink phases of the emulated
// moment `time_ns`: the picture facetraglass-capture's --png writes at the end of a
// run that ends then. `native` is room for the picture before it is stretched.
void render_monitor(const pc::Machine& m, std::int64_t time_ns, Frame& native, Frame& out);

}  // namespace picture
