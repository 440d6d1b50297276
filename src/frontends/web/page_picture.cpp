#include "frontends/web/page_picture.hpp"

#include <algorithm>
#include <utility>

#include "frontends/common/strip_areas.hpp"
#include "platform/machine/machine.hpp"

namespace web {

namespace {

// The 4:3 picture of the graphics modes, all 640 wide.
constexpr int graphics_width = 640, graphics_height = 480;

// 0x00RRGGBB to the canvas's byte order R, G, B, A (little-endian words).
inline std::uint32_t canvas_pixel(std::uint32_t p) {
    return 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// The picture's row that shows source row `sy` of `h` first, as stretch_to_4_3
// picks rows (row y shows source row y * h / H).
int first_row_showing(int sy, int h, int H) {
    return static_cast<int>((static_cast<std::int64_t>(sy) * H + h - 1) / h);
}

// The text rows whose picture may differ from the one shown for `was`.
std::uint32_t changed_text_rows(const frontends::PictureState& was, const frontends::PictureState& now) {
    std::uint32_t rows = 0;
    frontends::for_each_changed_cell(was, now, [&](int r, int) { rows |= 1u << r; });
    return rows;
}

}  // namespace

void PagePicture::resize(int width, int height) {
    width_ = width;
    height_ = height;
    rgba_.resize(static_cast<std::size_t>(width) * height);
}

const std::vector<frontends::Rect>& PagePicture::update(const pc::Machine& m, std::uint64_t frame_number) {
    changed_.clear();
    const frontends::PictureState state = frontends::picture_state(m, frame_number);
    if (!frontends::picture_changed(shown_, state)) return changed_;
    const bool new_mode = !shown_ || shown_->mode_generation != state.mode_generation;
    const std::uint32_t rows =
        new_mode || shown_->graphics || state.graphics ? frontends::all_text_rows : changed_text_rows(*shown_, state);
    shown_ = state;
    if (new_mode) {
        // All of it is new: nothing is compared with the last mode's picture.
        shown_picture_ = {};
        colours_.reset();
    }
    if (m.in_graphics() && m.graphics().width() == graphics_width && m.graphics().height() > 0 &&
        m.graphics().height() <= graphics_height) {
        update_graphics(m);
    } else {
        colours_.reset();  // the graphics path starts afresh after this
        update_rendered(m, frame_number, rows);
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
    shown_picture_ = {};  // the rendered path starts afresh after graphics
    if (!colours_ || *colours_ != colours || width_ != graphics_width || height_ != graphics_height ||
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
    const int y0 = first_row_showing(top, height, graphics_height);
    const int y1 = first_row_showing(bottom + 1, height, graphics_height);
    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * height / graphics_height);
        const std::uint8_t* in = pixels + static_cast<std::size_t>(sy) * width;
        std::uint32_t* out = rgba_.data() + static_cast<std::size_t>(y) * graphics_width;
        for (int x = left; x < right; ++x) out[x] = colours[in[x] & 15];
    }
    if (y1 > y0 && right > left) changed_.push_back({left, y0, right - left, y1 - y0});
}

void PagePicture::update_rendered(const pc::Machine& m, std::uint64_t frame_number, std::uint32_t rows) {
    // A text screen is drawn, stretched and compared again only in its changed
    // rows; what changed in them goes on the canvas as one rectangle (one for each
    // band cost the browser more than it saved: 50 ms tasks).
    const bool text = !m.in_graphics();
    if (!text || native_.width == 0 || shown_picture_.width == 0) {
        frontends::render_screen(m, frame_number, native_);
        frontends::stretch_to_4_3(native_, picture_);
        add_rendered_rect(frontends::changed_rect(shown_picture_, picture_), picture_);
        std::swap(shown_picture_, picture_);
        return;
    }
    frontends::render_text(m.text(), m.video_mode(), frame_number, native_, rows);
    const int cell = std::max(1, native_.height / pc::TextScreen::rows);
    const int W = shown_picture_.width, H = shown_picture_.height;
    picture_.width = W;
    picture_.height = H;
    picture_.rgb.resize(shown_picture_.rgb.size());
    std::vector<std::pair<int, int>> bands;
    frontends::Rect all;
    for (int r = 0; r < pc::TextScreen::rows; ++r) {
        if (!(rows & (1u << r))) continue;
        const int top = first_row_showing(r * cell, native_.height, H);
        const int bottom = std::min(H, first_row_showing((r + 1) * cell, native_.height, H));
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* src =
                native_.rgb.data() +
                static_cast<std::size_t>(static_cast<std::int64_t>(y) * native_.height / H) * native_.width;
            std::uint32_t* dst = picture_.rgb.data() + static_cast<std::size_t>(y) * W;
            for (int x = 0; x < W; ++x) dst[x] = src[static_cast<std::int64_t>(x) * native_.width / W];
        }
        bands.emplace_back(top, bottom);
        const frontends::Rect band = changed_in_band(top, bottom);
        if (band.empty()) continue;
        if (all.empty()) {
            all = band;
            continue;
        }
        const int x0 = std::min(all.x, band.x), y0 = std::min(all.y, band.y);
        const int x1 = std::max(all.x + all.w, band.x + band.w), y1 = std::max(all.y + all.h, band.y + band.h);
        all = {x0, y0, x1 - x0, y1 - y0};
    }
    // The rectangle may span rows between the bands: it is put from the picture
    // brought up to date.
    for (const auto& [top, bottom] : bands)
        std::copy(picture_.rgb.begin() + static_cast<std::ptrdiff_t>(top) * W,
                  picture_.rgb.begin() + static_cast<std::ptrdiff_t>(bottom) * W,
                  shown_picture_.rgb.begin() + static_cast<std::ptrdiff_t>(top) * W);
    add_rendered_rect(all, shown_picture_);
}

frontends::Rect PagePicture::changed_in_band(int top, int bottom) const {
    const int w = picture_.width;
    int left = w, right = -1;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* a = shown_picture_.rgb.data() + static_cast<std::size_t>(y) * w;
        const std::uint32_t* b = picture_.rgb.data() + static_cast<std::size_t>(y) * w;
        int l = 0;
        while (l < w && a[l] == b[l]) ++l;
        if (l == w) continue;
        int r = w - 1;
        while (a[r] == b[r]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top};
}

void PagePicture::add_rendered_rect(const frontends::Rect& r, const frontends::Frame& from) {
    if (r.empty()) return;
    if (width_ != from.width || height_ != from.height) resize(from.width, from.height);
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * from.width;
        for (int x = r.x; x < r.x + r.w; ++x) rgba_[row + x] = canvas_pixel(from.rgb[row + x]);
    }
    changed_.push_back(r);
}

}  // namespace web
