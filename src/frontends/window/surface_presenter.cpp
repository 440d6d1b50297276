#include "frontends/window/surface_presenter.hpp"

#include <utility>

namespace window {

namespace {

bool is_xrgb(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF;
}

}  // namespace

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
    picture_ = letterbox_4_3({surface_->w, surface_->h});
    repaint_all_ = true;
    return true;
}

void SurfacePresenter::show(const pc::Machine& m, std::uint64_t frame_number) {
    if (!window_ || !take_surface()) return;
    const PictureState state = picture_state(m, frame_number);
    if (!repaint_all_ && !picture_changed(shown_, state)) return;
    frontends::render_screen(m, frame_number, frame_);
    shown_ = state;
    if (frame_.width <= 0 || frame_.height <= 0 || picture_.empty()) return;

    bool all = repaint_all_ || frame_.width != shown_frame_.width || frame_.height != shown_frame_.height;
    Rect out;  // in picture coordinates
    if (all) {
        out = {0, 0, picture_.w, picture_.h};
    } else {
        const Rect changed = changed_rect(shown_frame_, frame_);
        if (changed.empty()) return;
        out = scaler_.output_rect(changed);
    }
    scaler_.set(frame_.width, frame_.height, picture_.w, picture_.h);

    SDL_Surface* target = canvas_ ? canvas_ : surface_;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (all) SDL_FillRect(target, nullptr, 0);
    const int pitch = target->pitch / 4;
    auto* origin =
        static_cast<std::uint32_t*>(target->pixels) + static_cast<std::ptrdiff_t>(picture_.y) * pitch + picture_.x;
    scaler_.scale(frame_.rgb.data(), frame_.width, origin, pitch, out, target->format->Amask);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

    SDL_Rect r =
        all ? SDL_Rect{0, 0, surface_->w, surface_->h} : SDL_Rect{picture_.x + out.x, picture_.y + out.y, out.w, out.h};
    if (canvas_) SDL_BlitSurface(canvas_, &r, surface_, &r);
    if (all)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    repaint_all_ = false;
    std::swap(shown_frame_, frame_);
}

bool SurfacePresenter::capture(frontends::Frame& f) {
    SDL_Surface* shown = canvas_ ? canvas_ : surface_;
    if (!shown) return false;
    f.width = shown->w;
    f.height = shown->h;
    f.rgb.resize(static_cast<std::size_t>(f.width) * f.height);
    if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return false;
    for (int y = 0; y < f.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(shown->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * shown->pitch);
        for (int x = 0; x < f.width; ++x) f.rgb[static_cast<std::size_t>(y) * f.width + x] = row[x] & 0xFFFFFF;
    }
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    return true;
}

}  // namespace window
