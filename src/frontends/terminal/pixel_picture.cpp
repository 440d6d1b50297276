#include "frontends/terminal/pixel_picture.hpp"

#include <algorithm>
#include <cstring>

#include "picture/screen_render.hpp"
#include "frontends/common/strip_areas.hpp"
#include "frontends/terminal/screen_encoder.hpp"
#include "frontends/terminal/tmux_passthrough.hpp"
#include "platform/machine/machine.hpp"

namespace terminal {

namespace {

// Changed cells this close, in strips of this many rows of cells, go in one
// image: an image's own bytes (its place, header and colours) cost more than the
// blanks that join two; 4 and 4 send the fewest bytes at digit 9 short of
// costing more time (bench_terminal).
constexpr int cell_strip = 4;
constexpr int cell_gap = 4;

void put_move(std::string& out, int col, int row) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(col + 1);
    out += 'H';
}

}  // namespace

void append_black_clear(std::string& out, settings::ColourTier tier) {
    out += tier == settings::ColourTier::direct24 ? "\x1b[0;48;2;0;0;0m\x1b[2J" : "\x1b[0;40m\x1b[2J";
}

std::string PixelPicture::clear_sequence() const {
    std::string out = "\x1b[0m\x1b[2J";
    if (method_ == PixelMethod::kitty) append_to_terminal(out, kitty_delete_all);
    return out;
}

void PixelPicture::pass_through_tmux(int col, int row) {
    through_tmux_ = true;
    origin_col_ = col;
    origin_row_ = row;
    valid_ = false;
}

void PixelPicture::append_to_terminal(std::string& out, std::string_view sequence) const {
    if (through_tmux_)
        append_through_tmux(out, sequence);
    else
        out += sequence;
}

std::string& PixelPicture::start_image(int x, int y, std::string& out) {
    std::string& to = through_tmux_ ? image_ : out;
    if (through_tmux_) image_.clear();
    // Through tmux the move goes with the image: tmux moves the outer cursor to
    // the pane's corner for what it passes through, whatever the pane's cursor.
    put_move(to, origin_col_ + fit_.col + x / cell_.w, origin_row_ + fit_.row + y / cell_.h);
    return to;
}

void PixelPicture::finish_image(std::string& out) {
    if (through_tmux_) append_through_tmux(out, image_);
}

void PixelPicture::resize(int cols, int rows, CellPixels cell) {
    cols_ = cols;
    rows_ = rows;
    cell_ = cell;
    valid_ = false;
}

PixelFit PixelPicture::fit_for(int width, int height) const {
    if (method_ == PixelMethod::blocks || width <= 0 || height <= 0) return {};
    return fit_pixels(picture::monitor_width(width), picture::monitor_height(width), cols_, rows_, cell_, max_w_,
                      max_h_);
}

bool PixelPicture::takes(const pc::Machine& m) const {
    return m.in_graphics() && fit_for(m.graphics().width(), m.graphics().height()).fits;
}

void PixelPicture::place(int width, int height) {
    fit_ = fit_for(width, height);
    const int w43 = picture::monitor_width(width), h43 = picture::monitor_height(width);
    auto map = [&](int size, int src, int size_4_3, std::vector<int>& from, std::vector<int>& first) {
        from.resize(static_cast<std::size_t>(size));
        first.assign(static_cast<std::size_t>(src) + 1, size);
        for (int p = size - 1; p >= 0; --p) {
            const int s = static_cast<int>(static_cast<std::int64_t>(p / fit_.scale) * src / size_4_3);
            from[static_cast<std::size_t>(p)] = s;
            first[static_cast<std::size_t>(s)] = p;
        }
        // A screen line no terminal pixel shows starts where the next one does.
        for (int s = src - 1; s >= 0; --s)
            first[static_cast<std::size_t>(s)] =
                std::min(first[static_cast<std::size_t>(s)], first[static_cast<std::size_t>(s) + 1]);
    };
    map(fit_.width, width, w43, from_x_, first_x_);
    map(fit_.height, height, h43, from_y_, first_y_);
    current_.assign(static_cast<std::size_t>(fit_.width) * fit_.height, 0);
    changed_columns_.assign(static_cast<std::size_t>(fit_.height), {fit_.width, 0});
    shown_ = current_;
    const int cell_cols = (fit_.width + cell_.w - 1) / cell_.w, cell_rows = (fit_.height + cell_.h - 1) / cell_.h;
    cell_changes_.reset(cell_cols, cell_rows);
}

void PixelPicture::show(const pc::Machine& m, std::string& out) {
    const pc::GraphicsAdapter& g = m.graphics();
    const int w = g.width(), h = g.height();
    const std::size_t start = out.size();
    const bool new_mode = !valid_ || m.mode_generation() != mode_gen_ || !diff_.holds(w, h);
    if (new_mode) {
        out += begin_frame;
        append_black_clear(out, tier_);
        if (method_ == PixelMethod::kitty) append_to_terminal(out, kitty_delete_all);
        place(w, h);
        mode_gen_ = m.mode_generation();
    }
    const ColourTable colours = g.colour_table();
    if (new_mode || colours != colours_) {
        if (out.size() == start) out += begin_frame;
        colours_ = colours;
        diff_.reset(g.pixels(), w, h);
        mark_ = g.change_mark();
        redraw_all(g.pixels(), w, out);
    } else if (g.pixel_generation() != pixel_gen_) {
        // Whole frames at half the rate: twice the changes in one frame cost the
        // same bytes as one.
        if (method_ == PixelMethod::sixel_frames && (skipped_ = !skipped_)) return;
        out += begin_frame;
        redraw_changes(g, out);
        if (out.size() == start + std::strlen(begin_frame)) out.resize(start);
    }
    if (out.size() != start) out += end_frame;
    pixel_gen_ = g.pixel_generation();
    valid_ = true;
}

void PixelPicture::redraw_all(const std::uint8_t* src, int src_w, std::string& out) {
    const int W = fit_.width;
    for (int Y = 0; Y < fit_.height; ++Y) {
        const std::uint8_t* from = src + static_cast<std::ptrdiff_t>(from_y_[static_cast<std::size_t>(Y)]) * src_w;
        std::uint8_t* to = current_.data() + static_cast<std::ptrdiff_t>(Y) * W;
        for (int X = 0; X < W; ++X) to[X] = from[from_x_[static_cast<std::size_t>(X)]];
    }
    changed_columns_.assign(static_cast<std::size_t>(fit_.height), {0, W});
    if (method_ == PixelMethod::kitty) append_to_terminal(out, kitty_delete_all);
    frames_since_whole_ = 0;
    send(0, 0, W, fit_.height, false, out);
}

void PixelPicture::redraw_changes(const pc::GraphicsAdapter& g, std::string& out) {
    const int W = fit_.width;
    const std::uint8_t* src = g.pixels();
    const int src_w = g.width();
    // Compared only where the adapter drew since the last frame.
    diff_.take_drawn(src, src_w, g.height(), g.take_changes(mark_), screen_changes_);
    cell_changes_.clear();
    bool any = false;
    for (int sy = 0; sy < screen_changes_.height(); ++sy) {
        const std::uint64_t* bands = screen_changes_.row(sy);
        if (!screen_changes_.any(bands)) continue;
        const int y0 = first_y_[static_cast<std::size_t>(sy)], y1 = first_y_[static_cast<std::size_t>(sy) + 1];
        if (y0 >= y1) continue;
        const std::uint8_t* from = src + static_cast<std::ptrdiff_t>(sy) * src_w;
        screen_changes_.for_each_span(bands, [&](int sx0, int sx1) {
            const int x0 = first_x_[static_cast<std::size_t>(sx0)], x1 = first_x_[static_cast<std::size_t>(sx1)];
            if (x0 >= x1) return;
            for (int Y = y0; Y < y1; ++Y) {
                auto& [first, end] = changed_columns_[static_cast<std::size_t>(Y)];
                first = std::min(first, x0);
                end = std::max(end, x1);
                std::uint8_t* to = current_.data() + static_cast<std::ptrdiff_t>(Y) * W;
                if (Y > y0) {
                    // A screen row shown on several rows is the same on each.
                    std::memcpy(to + x0, to - W + x0, static_cast<std::size_t>(x1 - x0));
                } else if (W == src_w) {
                    std::memcpy(to + x0, from + x0, static_cast<std::size_t>(x1 - x0));
                } else {
                    for (int X = x0; X < x1; ++X) to[X] = from[from_x_[static_cast<std::size_t>(X)]];
                }
            }
            for (int r = y0 / cell_.h; r <= (y1 - 1) / cell_.h; ++r)
                cell_changes_.mark(r, x0 / cell_.w, (x1 - 1) / cell_.w + 1);
            any = true;
        });
    }
    if (!any) return;
    if (method_ == PixelMethod::sixel_frames ||
        (method_ == PixelMethod::kitty && ++frames_since_whole_ >= kitty_frames_between_wholes)) {
        // The images over it go with the old picture.
        if (method_ == PixelMethod::kitty) append_to_terminal(out, kitty_delete_all);
        frames_since_whole_ = 0;
        send(0, 0, W, fit_.height, false, out);
        return;
    }
    frontends::for_each_strip_area(
        cell_changes_, method_ == PixelMethod::kitty ? cell_strip : cell_changes_.height(),
        method_ == PixelMethod::kitty ? cell_gap : cell_changes_.width(), strips_, [&](const frontends::Area& a) {
            const int x = a.x * cell_.w, y = a.y * cell_.h;
            const int w = std::min(a.w * cell_.w, W - x), h = std::min(a.h * cell_.h, fit_.height - y);
            if (method_ == PixelMethod::kitty)
                send_kitty_box(x, y, w, h, out);
            else
                send(x, y, w, h, true, out);
        });
}

void PixelPicture::send_kitty_box(int x, int y, int w, int h, std::string& out) {
    // Only the box of the pixels that changed: kitty places an image at any pixel.
    const int W = fit_.width;
    int left = w, right = -1, top = h, bottom = -1;
    for (int r = 0; r < h; ++r) {
        const std::uint8_t* now = current_.data() + static_cast<std::ptrdiff_t>(y + r) * W + x;
        const std::uint8_t* was = shown_.data() + static_cast<std::ptrdiff_t>(y + r) * W + x;
        int first = 0, last = w - 1;
        while (first < w && now[first] == was[first]) ++first;
        if (first == w) continue;
        while (now[last] == was[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, r);
        bottom = r;
    }
    if (right < 0) return;
    x += left;
    y += top;
    w = right - left + 1;
    h = bottom - top + 1;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * W + x;
    std::string& image = start_image(x, y, out);
    // New ids, so each lies over those before it.
    const KittyPlacement where{++kitty_id_, 1, x % cell_.w, y % cell_.h};
    kitty_.encode({current_.data() + at, W, w, h}, colours_, shown_.data() + at, where, image);
    finish_image(out);
    remember(x, y, w, h);
}

void PixelPicture::remember(int x, int y, int w, int h) {
    const int W = fit_.width;
    // Only the columns where a row may differ are copied; a row sent whole
    // differs nowhere any more (kitty's boxes may leave some of it for the next).
    for (int r = y; r < y + h; ++r) {
        auto& [first, end] = changed_columns_[static_cast<std::size_t>(r)];
        const int from = std::max(first, x), to = std::min(end, x + w);
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(r) * W + from;
        if (from < to) std::memcpy(shown_.data() + at, current_.data() + at, static_cast<std::size_t>(to - from));
        if (from <= first && to >= end) {
            first = W;
            end = 0;
        }
    }
}

void PixelPicture::send(int x, int y, int w, int h, bool only_changed, std::string& out) {
    const int W = fit_.width;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * W + x;
    const std::size_t before = out.size();
    std::string& image = start_image(x, y, out);
    const std::size_t header = image.size();
    if (method_ == PixelMethod::kitty) {
        kitty_.encode({current_.data() + at, W, w, h}, colours_, nullptr, {++kitty_id_, 0, 0, 0}, image);
        finish_image(out);
        remember(x, y, w, h);
        return;
    }
    // Boxes of whole cells: a terminal that keeps images per cell then composes them right.
    const int box_w = (w + cell_.w - 1) / cell_.w * cell_.w, box_h = (h + cell_.h - 1) / cell_.h * cell_.h;
    // Of each row only the columns that may differ are looked at.
    const IndexedArea area{current_.data() + at, W, w, h, changed_columns_.data() + y, x};
    sixel_.encode(area, colours_, only_changed ? shown_.data() + at : nullptr, box_w, box_h, image);
    if (image.size() == header) {
        out.resize(before);
        return;
    }
    finish_image(out);
    remember(x, y, w, h);
}

}  // namespace terminal
