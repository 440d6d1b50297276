#include "frontends/web/page_picture.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "frontends/common/strip_areas.hpp"
#include "platform/machine/machine.hpp"

namespace web {

namespace {

// The 4:3 picture of the graphics modes, all 640 wide.
constexpr int graphics_width = 640, graphics_height = 480;

// 0x00RRGGBB to the canvas's byte order R, G, B, A (little-endian words).
std::uint32_t canvas_pixel(std::uint32_t p) {
    return 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// Pixels of a rendered picture to the canvas's byte order.
void to_canvas(const std::uint32_t* in, std::uint32_t* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = canvas_pixel(in[i]);
}

// Pixels [first, end) of two rows: the first and past the last that differ, or
// first == end where none do. Compared a word of two pixels at a time.
std::pair<int, int> differing_span(const std::uint32_t* a, const std::uint32_t* b, int first, int end) {
    int l = first, r = end;
    while (l + 2 <= r) {
        std::uint64_t p, q;
        std::memcpy(&p, a + l, 8);
        std::memcpy(&q, b + l, 8);
        if (p != q) break;
        l += 2;
    }
    while (l < r && a[l] == b[l]) ++l;
    while (r > l && a[r - 1] == b[r - 1]) --r;
    return {l, r};
}

constexpr PagePicture::TextCells all_cells{picture::all_text_rows, 0, pc::TextScreen::cols - 1};

// The text cells whose picture may differ from the one shown for `was`.
PagePicture::TextCells changed_cells(const frontends::PictureState& was, const frontends::PictureState& now) {
    PagePicture::TextCells cells{0, pc::TextScreen::cols, -1};
    frontends::for_each_changed_cell(was, now, [&](int r, int c) {
        cells.rows |= 1u << r;
        cells.first_col = std::min(cells.first_col, c);
        cells.last_col = std::max(cells.last_col, c);
    });
    return cells;
}

}  // namespace

void PagePicture::resize(int width, int height) {
    canvas_.width = width;
    canvas_.height = height;
    canvas_.rgb.resize(static_cast<std::size_t>(width) * height);
}

const std::vector<picture::Rect>& PagePicture::update(const pc::Machine& m, std::uint64_t frame_number) {
    changed_.clear();
    const frontends::PictureState state = frontends::picture_state(m, frame_number);
    if (!frontends::picture_changed(shown_, state)) return changed_;
    const bool new_mode = !shown_ || shown_->mode_generation != state.mode_generation;
    const TextCells cells = new_mode || shown_->graphics || state.graphics ? all_cells : changed_cells(*shown_, state);
    shown_ = state;
    if (new_mode) {
        // All of it is new: nothing is compared with the last mode's picture.
        text_shown_ = false;
        shown_picture_ = {};
        colours_.reset();
    }
    if (m.in_graphics() && m.graphics().width() == graphics_width && m.graphics().height() > 0 &&
        m.graphics().height() <= graphics_height) {
        update_graphics(m);
    } else {
        colours_.reset();  // the graphics path starts afresh after this
        if (m.in_graphics())
            update_rendered(m, frame_number);
        else
            update_text(m, frame_number, cells);
    }
    return changed_;
}

// Made straight from the colour numbers, and only where they changed: the same
// picture as rendering, stretching and comparing whole frames of 32-bit pixels,
// at a fraction of the work. Only what the adapter says it drew is compared with
// the last frame, so a frame that drew a few lines looks at little more than those.
void PagePicture::update_graphics(const pc::Machine& m) {
    const pc::GraphicsAdapter& g = m.graphics();
    const int w = g.width(), h = g.height();
    const std::array<std::uint32_t, 16> colours = g.colour_table();
    std::array<std::uint32_t, 16> canvas_colours;
    for (std::size_t i = 0; i < 16; ++i) canvas_colours[i] = canvas_pixel(colours[i]);
    // The other paths start afresh after graphics.
    text_shown_ = false;
    shown_picture_ = {};
    if (!colours_ || *colours_ != colours || canvas_.width != graphics_width || canvas_.height != graphics_height ||
        !pixels_.holds(w, h)) {
        pixels_.reset(g.pixels(), w, h);
        mark_ = g.change_mark();
        colours_ = colours;
        resize(graphics_width, graphics_height);
        add_graphics_rect(g.pixels(), w, h, 0, h - 1, 0, w, canvas_colours);
        return;
    }
    pixels_.take_drawn(g.pixels(), w, h, g.take_changes(mark_), changes_);
    frontends::for_each_strip_area(changes_, strip_rows, span_gap - 1, strip_, [&](const frontends::Area& a) {
        add_graphics_rect(g.pixels(), w, h, a.y, a.y + a.h - 1, a.x, a.x + a.w, canvas_colours);
    });
}

void PagePicture::add_graphics_rect(const std::uint8_t* pixels, int width, int height, int top, int bottom, int left,
                                    int right, const std::array<std::uint32_t, 16>& colours) {
    const int y0 = picture::first_row_showing(top, height, graphics_height);
    const int y1 = picture::first_row_showing(bottom + 1, height, graphics_height);
    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * height / graphics_height);
        const std::uint8_t* in = pixels + static_cast<std::size_t>(sy) * width;
        std::uint32_t* out = canvas_.rgb.data() + static_cast<std::size_t>(y) * graphics_width;
        for (int x = left; x < right; ++x) out[x] = colours[in[x] & 15];
    }
    if (y1 > y0 && right > left) changed_.push_back({left, y0, right - left, y1 - y0});
}

// Each changed text row is drawn again, in the canvas's byte order, and stretched
// into the canvas, and only the changed cells' rectangle is put, as the window
// redraws only changed cells: on the title, whose colours turn in almost every
// cell 18 times a second, that is the whole work of a frame. The changed cells' rectangle goes on
// the canvas as one (one for each band cost the browser more than it saved: 50 ms
// tasks).
void PagePicture::update_text(const pc::Machine& m, std::uint64_t frame_number, TextCells cells) {
    const bool whole = !text_shown_;
    if (whole) cells = all_cells;
    picture::render_text(m.text(), m.video_mode(), frame_number, text_canvas_, cells.rows, canvas_pixel);
    const int nw = text_canvas_.width, nh = text_canvas_.height;
    const int W = picture::monitor_width(nw), H = picture::monitor_height(nw);
    if (whole) resize(W, H);
    const int cw = nw / pc::TextScreen::cols, ch = nh / pc::TextScreen::rows;
    // Columns are the screen's own where it is as wide as the picture (every text
    // mode here); otherwise the rows' whole width.
    const bool same_width = nw == W;
    int x0 = same_width ? cells.first_col * cw : 0, x1 = same_width ? (cells.last_col + 1) * cw : W;
    int y0 = H, y1 = 0;
    for (int r = 0; r < pc::TextScreen::rows; ++r) {
        if (!(cells.rows & (1u << r))) continue;
        const int top = picture::first_row_showing(r * ch, nh, H);
        const int bottom = picture::first_row_showing((r + 1) * ch, nh, H);
        if (!whole && same_width) {
            // Only the rows whose pixels differ from the canvas's: a cursor that
            // blinks unseen (in its cell's own colours) or an attribute written
            // again as it was changes nothing to put.
            bool differs = false;
            for (int y = r * ch; y < (r + 1) * ch && !differs; ++y) {
                const std::uint32_t* drawn = text_canvas_.rgb.data() + static_cast<std::size_t>(y) * nw;
                const std::uint32_t* shown =
                    canvas_.rgb.data() + static_cast<std::size_t>(picture::first_row_showing(y, nh, H)) * W;
                const auto [l, e] = differing_span(drawn, shown, x0, x1);
                differs = l < e;
            }
            if (!differs) continue;
        }
        picture::stretch_to_4_3(text_canvas_, canvas_, top, bottom);
        y0 = std::min(y0, top);
        y1 = std::max(y1, bottom);
    }
    text_shown_ = true;
    if (y1 <= y0) return;
    changed_.push_back({x0, y0, x1 - x0, y1 - y0});
}

// Graphics of another width: whole frames rendered and compared.
void PagePicture::update_rendered(const pc::Machine& m, std::uint64_t frame_number) {
    picture::render_screen(m, frame_number, native_);
    picture::stretch_to_4_3(native_, picture_);
    const picture::Rect r = frontends::changed_rect(shown_picture_, picture_);
    if (!r.empty()) {
        if (canvas_.width != picture_.width || canvas_.height != picture_.height)
            resize(picture_.width, picture_.height);
        for (int y = r.y; y < r.y + r.h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * picture_.width + r.x;
            to_canvas(picture_.rgb.data() + row, canvas_.rgb.data() + row, r.w);
        }
        changed_.push_back(r);
    }
    std::swap(shown_picture_, picture_);
}

}  // namespace web
