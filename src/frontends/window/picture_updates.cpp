/*
 * Finds what changed between two frames of the machine and brings only those pixels up to date.
 * take_marks compares the new state with taken_, fills bands_ and sets whole_; the public takes
 * then look up the marked graphics pixels or use the text picture rendered into frame_. taken_,
 * bands_ and frame_ carry over from call to call, so a marked pixel is right only if the rest of
 * the destination still holds the previous picture.
 */
#include "frontends/window/picture_updates.hpp"

#include <algorithm>
#include <array>

#include "frontends/common/changed_areas.hpp"
#include "platform/machine/machine.hpp"

namespace window {

namespace {

using pc::TextScreen;

// Small rectangles: each changed pixel is scaled to many in a large window, and
// one more rectangle costs little.
constexpr int most_areas = 512;
constexpr int area_gap = 2;
constexpr int area_strip = 2;

// f(y, first, end) for each run of units that `marks` marks, row by row; whether
// there was any.
template <class F>
bool each_marked_run(const frontends::ChangedBands& marks, F f) {
    bool any = false;
    for (int y = 0; y < marks.height(); ++y) {
        const std::uint64_t* row = marks.row(y);
        if (!marks.any(row)) continue;
        any = true;
        marks.for_each_span(row, [&](int first, int end) { f(y, first, end); });
    }
    return any;
}

}  // namespace

void PictureUpdates::mark_text_cells(const pc::Machine& m, const frontends::PictureState& was,
                                     const frontends::PictureState& now) {
    const pc::VideoMode& mode = m.video_mode();
    const int cw = std::max(mode.cell_width, 1), ch = std::max(mode.cell_height, 1);
    bands_.reset(TextScreen::cols * cw, TextScreen::rows * ch, 8);
    const auto mark_cell = [&](int r, int c) {
        for (int y = r * ch; y < (r + 1) * ch; ++y) bands_.mark(y, c * cw, (c + 1) * cw);
    };
    frontends::for_each_changed_cell(was, now, mark_cell);
}

bool PictureUpdates::take_marks(const pc::Machine& m, std::uint64_t frame_number) {
    const frontends::PictureState now = frontends::picture_state(m, frame_number);
    if (!frontends::picture_changed(taken_, now)) return false;
    // Without a taken_ this is true, which also guards the later reads through taken_: they are
    // reached only when it holds a state.
    bool all = !taken_ || taken_->mode_generation != now.mode_generation || taken_->graphics != now.graphics;
    if (now.graphics) {
        const pc::GraphicsAdapter& g = m.graphics();
        const pc::Changes drawn = g.take_changes(mark_);
        if (all || taken_->colour_generation != now.colour_generation) {
            // New colours alter pixels whose framebuffer bytes stayed the same, so comparing bytes
            // would miss them.
            all = true;
            pixels_.reset(g.pixels(), g.width(), g.height());
        } else {
            pixels_.take_drawn(g.pixels(), g.width(), g.height(), drawn, bands_);
        }
    } else if (!all) {
        mark_text_cells(m, *taken_, now);
    }
    taken_ = now;
    // A partial graphics change skips the rendering: frame_ keeps its old pixels, and the caller
    // looks up the marked ones. Text is rendered whole each time, and its marks only say which
    // cells differ.
    if (all || !now.graphics || bands_.width() != frame_.width || bands_.height() != frame_.height) {
        picture::render_screen(m, frame_number, frame_);
        frame_behind_ = false;
        if (frame_.width <= 0 || frame_.height <= 0) return false;
    }
    // Marks made for another size cannot address this frame, so the whole of it counts as changed.
    whole_ = all || bands_.width() != frame_.width || bands_.height() != frame_.height;
    return true;
}

bool PictureUpdates::look_up_marked(const pc::Machine& m, std::uint32_t* dst, int pitch, std::uint32_t alpha) const {
    // The rest of the picture is as it was: only the changed pixels are looked up.
    const pc::GraphicsAdapter& g = m.graphics();
    // A copy, so that alpha is not ORed into the adapter's own table.
    std::array<std::uint32_t, 16> colours = g.colour_table();
    for (std::uint32_t& c : colours) c |= alpha;
    return each_marked_run(bands_, [&](int y, int first, int end) {
        const std::uint8_t* in = g.pixels() + static_cast<std::size_t>(y) * bands_.width();
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = first; x < end; ++x) out[x] = colours[in[x] & 15];
    });
}

bool PictureUpdates::take(const pc::Machine& m, std::uint64_t frame_number) {
    // take_into wrote its graphics pixels to another buffer and frame_ missed them. Forgetting
    // before take_marks makes it render everything, which clears the flag.
    if (frame_behind_) forget();
    if (!take_marks(m, frame_number)) return false;
    // In both cases take_marks has already rendered frame_ in full.
    if (whole_ || !m.in_graphics()) return true;
    return look_up_marked(m, frame_.rgb.data(), frame_.width, 0);
}

bool PictureUpdates::take_into(const pc::Machine& m, std::uint64_t frame_number, std::uint32_t* dst, int pitch,
                               std::uint32_t alpha) {
    if (!take_marks(m, frame_number)) return false;
    // Nothing is written to dst here: the caller has to copy frame() itself.
    if (whole_) return true;
    if (m.in_graphics()) {
        frame_behind_ = true;
        return look_up_marked(m, dst, pitch, alpha);
    }
    // Text is drawn into frame() whole: its changed cells are copied from there.
    return each_marked_run(bands_, [&](int y, int first, int end) {
        // Source rows are frame_.width apart and destination rows pitch apart, both counted in
        // pixels.
        const std::uint32_t* in = frame_.rgb.data() + static_cast<std::size_t>(y) * frame_.width;
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = first; x < end; ++x) out[x] = in[x] | alpha;
    });
}

bool PictureUpdates::take(const pc::Machine& m, std::uint64_t frame_number, std::vector<picture::Rect>& changed) {
    changed.clear();
    if (!take(m, frame_number)) return false;
    if (whole_) {
        changed.push_back({0, 0, frame_.width, frame_.height});
        return true;
    }
    for (const frontends::Area& a : frontends::changed_areas(bands_, most_areas, area_gap, area_strip))
        changed.push_back({a.x, a.y, a.w, a.h});
    return !changed.empty();
}

}  // namespace window
