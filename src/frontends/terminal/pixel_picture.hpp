#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "frontends/terminal/drawn_from.hpp"
#include "frontends/terminal/graphics_method.hpp"
#include "frontends/terminal/kitty_encoder.hpp"
#include "frontends/terminal/pixel_fit.hpp"
#include "frontends/terminal/sixel_encoder.hpp"
#include "platform/video/graphics_adapter.hpp"
#include "settings/settings_values.hpp"

namespace pc {
class Machine;
}

namespace terminal {

// The graphics picture in the terminal's own pixels: the screen stretched to 4:3
// as the runner's PNG is, at a whole multiple, centred on black. The first frame of
// a mode, and any new colours, send the whole picture; after that only what
// changed, as the method allows: sixel boxes of whole cells with only the changed
// pixels set, or the whole picture again; kitty images of the changed pixels'
// box at their pixel offset, over the picture, which comes again whole once a
// second, taking those off. It remembers what the terminal shows, so the
// bytes of one call must all reach the terminal before the next call.
class PixelPicture {
public:
    PixelPicture() = default;
    PixelPicture(PixelMethod method, settings::ColourTier tier, int sixel_max_w = 0, int sixel_max_h = 0)
        : method_(method), tier_(tier), max_w_(sixel_max_w), max_h_(sixel_max_h) {}

    // Every image, and the cursor move that places it, goes through tmux to the
    // terminal outside it, where the pane's top left cell is `col`, `row` (from 0).
    void pass_through_tmux(int col, int row);
    bool through_tmux() const { return through_tmux_; }

    // The terminal's size; the next frame starts afresh.
    void resize(int cols, int rows, CellPixels cell);
    // Whether it draws what the machine shows now: a graphics mode, in a terminal
    // where it fits at least 1:1.
    bool takes(const pc::Machine& m) const;
    // Appends what brings the terminal to the machine's picture; nothing when that
    // is what it shows.
    void show(const pc::Machine& m, std::string& out);
    // The terminal shows nothing of it any more (it was cleared).
    void forget() { valid_ = false; }
    bool showing() const { return valid_; }
    // What takes every image of ours off the screen (for the end, and a stop).
    std::string clear_sequence() const;

    // Frames of kitty images over the picture before it comes whole again.
    static constexpr int kitty_frames_between_wholes = 60;

    PixelMethod method() const { return method_; }
    const PixelFit& fit() const { return fit_; }

private:
    PixelFit fit_for(int width, int height) const;
    void place(int width, int height);
    void redraw_all(const std::uint8_t* src, int src_w, std::string& out);
    void redraw_changes(const pc::GraphicsAdapter& g, std::string& out);
    void send(int x, int y, int w, int h, bool only_changed, std::string& out);
    void send_kitty_box(int x, int y, int w, int h, std::string& out);
    void remember(int x, int y, int w, int h);
    // Where the image goes (the cursor at the cell of picture pixel x, y), and the
    // string that gets the image itself; `finish_image` hands it to `out`.
    std::string& start_image(int x, int y, std::string& out);
    void finish_image(std::string& out);
    void append_to_terminal(std::string& out, std::string_view sequence) const;

    PixelMethod method_ = PixelMethod::blocks;
    settings::ColourTier tier_ = settings::ColourTier::ansi16;
    int max_w_ = 0, max_h_ = 0;
    int cols_ = 0, rows_ = 0;
    CellPixels cell_;

    bool valid_ = false;  // current_ and shown_ hold what the terminal shows
    std::uint64_t mode_gen_ = 0, pixel_gen_ = 0;
    ColourTable colours_{};
    PixelFit fit_;
    // For each terminal pixel of the picture, the screen's column and row it shows;
    // for each screen column and row, the first terminal pixel that shows it.
    std::vector<int> from_x_, from_y_, first_x_, first_y_;
    std::vector<std::uint8_t> current_;                 // the picture now, fit_.width a row
    std::vector<std::uint8_t> shown_;                   // what the terminal shows of it
    std::vector<std::pair<int, int>> changed_columns_;  // of each row, where current_ may differ from shown_
    FramebufferDiff diff_;
    pc::ChangeMark mark_{};        // the adapter's record of what it drew, read up to here
    ChangedBands screen_changes_;  // the screen's changed pixels
    ChangedBands cell_changes_;    // the picture's cells that hold them
    std::vector<std::uint64_t> strips_;
    SixelEncoder sixel_;
    KittyEncoder kitty_;
    std::uint32_t kitty_id_ = 0;  // the last image's
    int frames_since_whole_ = 0;
    bool skipped_ = false;  // the last frame's changes wait for this one
    bool through_tmux_ = false;
    int origin_col_ = 0, origin_row_ = 0;  // the pane's in the outer terminal
    std::string image_;                    // one image, before it is wrapped for tmux
};

// Sets the background to black and clears the screen, which takes every image off it.
void append_black_clear(std::string& out, settings::ColourTier tier);

}  // namespace terminal
