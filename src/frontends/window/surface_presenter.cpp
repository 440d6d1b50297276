#include "frontends/window/surface_presenter.hpp"

#include "frontends/common/strip_areas.hpp"
#include "frontends/common/wall_pacer.hpp"
#include "frontends/window/display_period.hpp"
#include "frontends/window/update_rects.hpp"

namespace window {

namespace {

// Output columns closer than this are scaled as one run: the pixels between cost
// less than another row of a rectangle far away in memory.
constexpr int drawn_gap = 16;
// Each rectangle sent is a request to the display: the drawn ones are joined in
// bands of rows.
constexpr int sent_band = 32;
constexpr int sent_gap = 64;

// The alpha mask is not compared: show() ORs the target's alpha bits into the pixels, so a surface
// with alpha in the top byte needs no canvas.
bool is_xrgb(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF;
}

}  // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window) : window_(window), limiter_(display_period_ns(window)) {}

// The window's surface belongs to SDL and goes with the window, so only the canvas is freed.
SurfacePresenter::~SurfacePresenter() {
    if (canvas_) SDL_FreeSurface(canvas_);
}

bool SurfacePresenter::take_surface() {
    if (surface_) return true;
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return false;
    if (canvas_ && (is_xrgb(surface_->format) || canvas_->w != surface_->w || canvas_->h != surface_->h)) {
        SDL_FreeSurface(canvas_);
        canvas_ = nullptr;
    }
    if (!is_xrgb(surface_->format) && !canvas_) {
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!canvas_) {
            surface_ = nullptr;
            return false;
        }
    }
    picture_ = frontends::letterbox_4_3({surface_->w, surface_->h});
    repaint_all_ = true;
    return true;
}

void SurfacePresenter::show(const pc::Machine& m, std::uint64_t frame_number) {
    if (!window_ || !take_surface()) return;
    const std::int64_t now = frontends::monotonic_ns();
    if (!limiter_.may_present(now)) return;  // what changed waits for the next frame
    const bool fps_changed = fps_ && fps_->update(now);
    if (fps_ && repaint_all_) fps_box_.place(surface_->w, surface_->h);
    if (repaint_all_) updates_.forget();

    SDL_Surface* target = canvas_ ? canvas_ : surface_;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    const int pitch = target->pitch / 4;
    auto* origin =
        static_cast<std::uint32_t*>(target->pixels) + static_cast<std::ptrdiff_t>(picture_.y) * pitch + picture_.x;
    const std::uint32_t alpha = target->format->Amask;
    auto* const pixels = static_cast<std::uint32_t*>(target->pixels);
    if (fps_) fps_box_.lift(pixels, pitch);  // the picture's own pixels under it, to be drawn on
    // A picture at its own size needs no scaler: the changed pixels' colours go
    // straight onto the surface. (A frame of another size is taken whole.)
    const bool unscaled =
        !picture_.empty() && updates_.frame().width == picture_.w && updates_.frame().height == picture_.h;
    const bool changed =
        unscaled ? updates_.take_into(m, frame_number, origin, pitch, alpha) : updates_.take(m, frame_number);
    if (changed && !picture_.empty()) {
        const picture::Frame& frame = updates_.frame();
        if (repaint_all_) SDL_FillRect(target, nullptr, 0);
        if (updates_.whole() || !unscaled) {
            scaler_.set(frame.width, frame.height, picture_.w, picture_.h);
            if (updates_.whole())
                drawn_.assign(1, picture::Rect{0, 0, picture_.w, picture_.h});
            else
                output_.find(scaler_, updates_.marks(), drawn_gap, drawn_);
            scaler_.scale_rects(frame.rgb.data(), frame.width, origin, pitch, drawn_, alpha);
            update_rects(drawn_, sent_band, sent_gap, joined_);
        } else {
            joined_.clear();
            frontends::for_each_strip_area(updates_.marks(), sent_band, sent_gap, strip_,
                                           [&](const frontends::Area& a) {
                                               joined_.push_back({a.x, a.y, a.w, a.h});
                                           });
        }
    }
    const bool picture_sent = changed && !picture_.empty();
    if (fps_) fps_box_.lay(pixels, pitch, fps_->box, alpha);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!picture_sent && !fps_changed) return;

    sent_.clear();
    if (repaint_all_) {
        sent_.push_back({0, 0, surface_->w, surface_->h});
    } else if (picture_sent) {
        for (const picture::Rect& r : joined_) sent_.push_back({picture_.x + r.x, picture_.y + r.y, r.w, r.h});
    }
    if (fps_ && !repaint_all_) {
        const picture::Rect& b = fps_box_.rect();
        if (!b.empty()) sent_.push_back({b.x, b.y, b.w, b.h});
    }
    if (canvas_)
        for (SDL_Rect& r : sent_) SDL_BlitSurface(canvas_, &r, surface_, &r);
    if (!sent_.empty()) SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
    limiter_.presented(now);
    if (fps_ && picture_sent) fps_->rate.presented();
    repaint_all_ = false;
}

}  // namespace window
