/*
 * Brings a cell grid up to date with the machine's screen, doing as little work as the last drawn
 * state allows. draw_machine keeps that state in grid.drawn_from and chooses between a full
 * drawing and an update. PictureWatch holds a separate snapshot of its own and touches no grid, so
 * it can answer whether a drawing is needed at all.
 */
#include "frontends/terminal/machine_picture.hpp"

#include <cstring>

#include "frontends/terminal/picture_grid.hpp"
#include "frontends/terminal/picture_layout.hpp"

namespace terminal {

void draw_machine(const pc::Machine& m, std::uint64_t frame_number, CellGrid& grid) {
    const pc::GraphicsAdapter& g = m.graphics();
    DrawnFrom& was = grid.drawn_from;
    if (m.in_graphics()) {
        GraphicsPicture pic;
        pic.pixels = g.pixels();
        pic.width = g.width();
        pic.height = g.height();
        pic.colours = g.colour_table();
        // New colours change every cell that shows them: all are looked up again.
        if (was.picture == DrawnFrom::Picture::graphics && was.mode_generation == m.mode_generation() &&
            was.colours == pic.colours) {
            if (g.pixel_generation() == was.pixel_generation) return;
            // Until the adapter records what it drew, compare with the last frame.
            was.pixels.take(pic.pixels, pic.width, pic.height, was.changes);
            update_graphics_picture(pic, was.changes, grid);
        } else {
            draw_graphics_picture(pic, grid);
            // A grid that is too small shows only a message, so it is not recorded as a picture to
            // build on.
            if (!graphics_layout(grid.cols(), grid.rows()).fits) return;
            was.picture = DrawnFrom::Picture::graphics;
            was.mode_generation = m.mode_generation();
            was.colours = pic.colours;
            // The full drawing becomes the base that the next frame's take() compares with.
            was.pixels.reset(pic.pixels, pic.width, pic.height);
        }
        was.pixel_generation = g.pixel_generation();
        return;
    }
    TextPicture pic;
    pic.memory = m.text().memory();
    pic.colours = g.colour_table();
    pic.cursor_row = m.text().cursor_row;
    pic.cursor_col = m.text().cursor_col;
    pic.cursor_on = cursor_phase_on(frame_number);
    pic.blink_on = blink_phase_on(frame_number);
    // Unlike graphics, this needs no check of mode or colours: the update repaints the whole text
    // area from current memory and colours, and only leaves out clearing the grid.
    if (was.picture == DrawnFrom::Picture::text) {
        update_text_picture(pic, grid);
        return;
    }
    draw_text_picture(pic, grid);
    if (text_layout(grid.cols(), grid.rows()).fits) was.picture = DrawnFrom::Picture::text;
}

bool PictureWatch::changed(const pc::Machine& m, std::uint64_t frame_number) {
    const pc::GraphicsAdapter& g = m.graphics();
    const bool graphics = m.in_graphics();
    // Without a valid snapshot the remembered fields mean nothing, so the first call and the one
    // after forget() return true.
    bool same =
        valid_ && graphics == graphics_ && m.mode_generation() == mode_gen_ && g.colour_generation() == colour_gen_;
    if (graphics) {
        same = same && g.pixel_generation() == pixel_gen_;
    } else {
        const pc::TextScreen& t = m.text();
        // A phase change alone counts: from frame 7 to 8 the cursor goes off though memory is the
        // same. The memory comparison comes last, so it is skipped once a cheaper test has failed.
        same = same && t.cursor_row == cursor_row_ && t.cursor_col == cursor_col_ &&
               cursor_phase_on(frame_number) == cursor_on_ && blink_phase_on(frame_number) == blink_on_ &&
               std::memcmp(t.memory(), text_.data(), text_.size()) == 0;
    }
    if (same) return false;
    valid_ = true;
    graphics_ = graphics;
    mode_gen_ = m.mode_generation();
    colour_gen_ = g.colour_generation();
    pixel_gen_ = g.pixel_generation();
    // In graphics the text snapshot goes stale. That does no harm, because on the return to text
    // graphics_ differs, which forces true and a fresh copy.
    if (!graphics) {
        const pc::TextScreen& t = m.text();
        std::memcpy(text_.data(), t.memory(), text_.size());
        cursor_row_ = t.cursor_row;
        cursor_col_ = t.cursor_col;
        cursor_on_ = cursor_phase_on(frame_number);
        blink_on_ = blink_phase_on(frame_number);
    }
    return true;
}

}  // namespace terminal
