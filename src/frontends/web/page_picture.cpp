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

PagePicture::TextCells all_cells() {
    PagePicture::TextCells cells;
    for (auto& row : cells) row.set();
    return cells;
}

// The text cells whose picture may differ from the one shown for `was`.
PagePicture::TextCells changed_cells(const frontends::PictureState& was, const frontends::PictureState& now) {
    PagePicture::TextCells cells;
    frontends::for_each_changed_cell(was, now, [&](int r, int c) { cells[r].set(c); });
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
    const TextCells cells =
        new_mode || shown_->graphics || state.graphics ? all_cells() : changed_cells(*shown_, state);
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
    // Only the changed pixels are looked up into the canvas: the rectangles put
    // hold many more (a line's strips), which the canvas has already.
    for (int y = 0; y < h; ++y) {
        const std::uint64_t* bands = changes_.row(y);
        if (!changes_.any(bands)) continue;
        const int y0 = picture::first_row_showing(y, h, graphics_height);
        const int y1 = picture::first_row_showing(y + 1, h, graphics_height);
        const std::uint8_t* in = g.pixels() + static_cast<std::size_t>(y) * w;
        changes_.for_each_span(bands, [&](int left, int right) {
            std::uint32_t* out = canvas_.rgb.data() + static_cast<std::size_t>(y0) * graphics_width;
            for (int x = left; x < right; ++x) out[x] = canvas_colours[in[x] & 15];
            for (int row = y0 + 1; row < y1; ++row)
                std::copy(out + left, out + right, out + static_cast<std::size_t>(row - y0) * graphics_width + left);
        });
    }
    frontends::for_each_strip_area(changes_, strip_rows, span_gap - 1, strip_, [&](const frontends::Area& a) {
        const int y0 = picture::first_row_showing(a.y, h, graphics_height);
        const int y1 = picture::first_row_showing(a.y + a.h, h, graphics_height);
        if (y1 > y0 && a.w > 0) changed_.push_back({a.x, y0, a.w, y1 - y0});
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

// The changed cells are drawn again, in the canvas's byte order, and stretched
// into the canvas, and only their spans are put, as the window redraws only
// changed cells: on the title, whose colours turn in every cell but those of its
// still panel 18 times a second, that is the whole work of a frame. Spans of the
// same columns in rows one below the other go as one rectangle, the title's four
// around its panel: a rectangle for each row cost the browser more than it saved.
void PagePicture::update_text(const pc::Machine& m, std::uint64_t frame_number, const TextCells& changed) {
    using pc::TextScreen;
    const pc::VideoMode& mode = m.video_mode();
    const int cw = std::max(mode.cell_width, 1), ch = std::max(mode.cell_height, 1);
    const int nw = TextScreen::cols * cw, nh = TextScreen::rows * ch;
    const int W = picture::monitor_width(nw), H = picture::monitor_height(nw);
    if (!text_shown_ || text_canvas_.width != nw || text_canvas_.height != nh || canvas_.width != W ||
        canvas_.height != H) {
        picture::render_text(m.text(), mode, frame_number, text_canvas_, picture::all_text_rows, canvas_pixel);
        resize(W, H);
        picture::stretch_to_4_3(text_canvas_, canvas_);
        text_shown_ = true;
        changed_.push_back({0, 0, W, H});
        return;
    }
    // Columns are the screen's own where it is as wide as the picture (every text
    // mode here); otherwise each changed row is drawn and put whole.
    const bool same_width = nw == W;
    for (int r = 0; r < TextScreen::rows; ++r) {
        const std::bitset<TextScreen::cols>& row = changed[r];
        if (row.none()) continue;
        const int top = picture::first_row_showing(r * ch, nh, H);
        const int bottom = picture::first_row_showing((r + 1) * ch, nh, H);
        for (int c = 0; c < TextScreen::cols;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int last = c;
            for (int k = c + 1; k < TextScreen::cols && k - last <= text_span_gap; ++k)
                if (row[k]) last = k;
            const int first_col = same_width ? c : 0, end_col = same_width ? last + 1 : TextScreen::cols;
            c = end_col;
            picture::render_text_cells(m.text(), mode, frame_number, text_canvas_, r, first_col, end_col,
                                       canvas_pixel);
            const int x0 = same_width ? first_col * cw : 0, x1 = same_width ? end_col * cw : W;
            if (same_width) {
                // Only where the pixels differ from the canvas's: a cursor that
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
            picture::stretch_to_4_3(text_canvas_, canvas_, top, bottom, x0, x1);
            add_text_rect({x0, top, x1 - x0, bottom - top});
        }
    }
    if (changed_.size() > static_cast<std::size_t>(most_text_rects)) {
        int x0 = W, y0 = H, x1 = 0, y1 = 0;
        for (const picture::Rect& r : changed_) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w);
            y1 = std::max(y1, r.y + r.h);
        }
        changed_.assign(1, {x0, y0, x1 - x0, y1 - y0});
    }
}

void PagePicture::add_text_rect(picture::Rect r) {
    for (picture::Rect& above : changed_) {
        if (above.x == r.x && above.w == r.w && above.y + above.h == r.y) {
            above.h += r.h;
            return;
        }
    }
    changed_.push_back(r);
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
