#include "frontends/web/web_host.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "frontends/web/page_calls.hpp"
#include "platform/machine/machine.hpp"

namespace web {

namespace {

// 0x00RRGGBB to the canvas's byte order R, G, B, A (little-endian words).
inline std::uint32_t canvas_pixel(std::uint32_t p) {
    return 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

}  // namespace

WebHost::WebHost(std::vector<headless::ScriptedKey> script, std::optional<std::int64_t> until_ns)
    : script_(std::move(script)), until_ns_(until_ns) {}

void WebHost::on_start(pc::Machine& m) {
    pacer_.reanchor(frontends::monotonic_ns(), m.now());
    next_frame_ = m.now();  // the first frame as soon as the program has drawn anything
    set_next_deadline(m);
}

void WebHost::set_next_deadline(pc::Machine& m) {
    std::int64_t next = next_frame_;
    if (next_scripted_ < script_.size()) next = std::min(next, script_[next_scripted_].time_ns);
    if (until_ns_) next = std::min(next, *until_ns_);
    m.set_deadline(next);
}

void WebHost::on_deadline(pc::Machine& m) {
    pump(m);
    while (next_scripted_ < script_.size() && script_[next_scripted_].time_ns <= m.now()) {
        m.keyboard().enter(script_[next_scripted_++].input);
    }
    if (until_ns_ && m.now() >= *until_ns_) m.stop(pc::EndReason::time_limit, 0);
    const std::int64_t wall = frontends::monotonic_ns();
    const std::int64_t sleep = pacer_.sleep_needed(wall, m.now());
    if (sleep > 0) wait_until(wall + sleep, m, false);
    if (m.now() >= next_frame_) {
        show_frame(m);
        const std::int64_t period = m.frame_period_ns();
        next_frame_ += period;
        if (next_frame_ <= m.now()) next_frame_ = m.now() + period;
    }
    set_next_deadline(m);
}

void WebHost::on_idle(pc::Machine& m) {
    typed_ = false;
    const std::size_t first = typed_log_.size();
    pump(m);
    if (!typed_) wait_until(pacer_.wall_due(m.deadline()), m, true);
    if (typed_) {
        // Let only the time pass that has passed, so the key acts at once; the
        // program meets the key at that moment.
        const std::int64_t t = std::clamp(pacer_.emu_at(frontends::monotonic_ns()), m.now() + 1, m.deadline());
        for (std::size_t i = first; i < typed_log_.size(); ++i) typed_log_[i].time_ns = t;
        m.advance_to(t);
    } else {
        m.advance_to(m.deadline());
    }
}

void WebHost::on_end(pc::Machine& m, const pc::RunResult&) {
    show_frame(m);  // the moment the run ended, as the capture runner pictures it
}

void WebHost::wait_until(std::int64_t due, pc::Machine& m, bool until_key) {
    for (;;) {
        if (until_key && typed_) return;
        if (frontends::monotonic_ns() >= due) return;
        page_wait();
        pump(m);
    }
}

void WebHost::pump(pc::Machine& m) {
    for (const window::KeyAction& a : queued_) {
        m.keyboard().enter(a.input);
        typed_log_.push_back({m.now(), pc::is_break(a.input), pc::keystroke_of(a.input).value_or(pc::Keystroke{})});
        typed_ = true;
    }
    queued_.clear();
}

void WebHost::show_frame(const pc::Machine& m) {
    // Blink phases follow emulated time, so a picture matches the capture runner's.
    const auto frame = static_cast<std::uint64_t>(m.now() / m.frame_period_ns());
    const window::PictureState state = window::picture_state(m, frame);
    if (!window::picture_changed(shown_, state)) return;
    if (shown_ && shown_->mode_generation != state.mode_generation) {
        shown_picture_ = {};  // a new mode: all of it is new
        shown_pixels_.clear();
    }
    shown_ = state;
    if (m.in_graphics() && show_graphics(m.graphics())) return;
    frontends::render_screen(m, frame, native_);
    frontends::stretch_to_4_3(native_, picture_);
    const window::Rect r = window::changed_rect(shown_picture_, picture_);
    if (!r.empty()) {
        rgba_.resize(picture_.rgb.size());
        for (int y = r.y; y < r.y + r.h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * picture_.width;
            for (int x = r.x; x < r.x + r.w; ++x) rgba_[row + x] = canvas_pixel(picture_.rgb[row + x]);
        }
        page_show_picture(rgba_.data(), picture_.width, picture_.height, r.x, r.y, r.w, r.h);
    }
    std::swap(shown_picture_, picture_);
}

// The 4:3 picture of the graphics modes (all 640 wide) made straight from the
// colour numbers, and only where they changed: the same picture as rendering,
// stretching and comparing whole frames of 32-bit pixels, at a fraction of the
// work, which counts in a browser at every frame.
bool WebHost::show_graphics(const pc::GraphicsAdapter& g) {
    constexpr int W = 640, H = 480;
    const int w = g.width(), h = g.height();
    if (w != W || h <= 0 || h > H) return false;
    const std::uint8_t* pixels = g.pixels();
    const std::array<std::uint32_t, 16> colours = g.colour_table();
    const std::size_t n = static_cast<std::size_t>(w) * h;
    int top = 0, bottom = h - 1, left = 0, right = w - 1;
    if (shown_pixels_.size() == n && colours == shown_colours_) {
        top = -1;
        left = w;
        right = -1;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* a = shown_pixels_.data() + static_cast<std::size_t>(y) * w;
            const std::uint8_t* b = pixels + static_cast<std::size_t>(y) * w;
            if (std::memcmp(a, b, static_cast<std::size_t>(w)) == 0) continue;
            if (top < 0) top = y;
            bottom = y;
            int l = 0;
            while (a[l] == b[l]) ++l;
            int r = w - 1;
            while (a[r] == b[r]) --r;
            left = std::min(left, l);
            right = std::max(right, r);
        }
        if (top < 0) return true;
    }
    shown_pixels_.assign(pixels, pixels + n);
    shown_colours_ = colours;
    std::array<std::uint32_t, 16> canvas_colours;
    for (int i = 0; i < 16; ++i) canvas_colours[i] = canvas_pixel(colours[i]);
    rgba_.resize(static_cast<std::size_t>(W) * H);
    int first = -1, last = -1;
    for (int y = 0; y < H; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * h / H);  // as stretch_to_4_3 picks rows
        if (sy < top || sy > bottom) continue;
        if (first < 0) first = y;
        last = y;
        const std::uint8_t* in = pixels + static_cast<std::size_t>(sy) * w;
        std::uint32_t* out = rgba_.data() + static_cast<std::size_t>(y) * W;
        for (int x = left; x <= right; ++x) out[x] = canvas_colours[in[x] & 15];
    }
    page_show_picture(rgba_.data(), W, H, left, first, right - left + 1, last - first + 1);
    shown_picture_ = {};  // the text path starts afresh after graphics
    return true;
}

}  // namespace web
