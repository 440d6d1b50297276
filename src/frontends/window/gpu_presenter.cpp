/*
 * Presents the machine's picture with an accelerated SDL renderer in two stages. Changed
 * rectangles go into a streaming texture of the frame's own size and from there, enlarged by whole
 * numbers, into a target texture; that one is then stretched into the 4:3 place in the window. A
 * call of show asks the limiter first, then collects the changes, fits and updates the textures,
 * draws the back buffer and presents it. The textures have to be fitted before they are updated,
 * as the enlargement is worked out from their two sizes.
 */
#include "frontends/window/gpu_presenter.hpp"

#include <algorithm>

#include "frontends/common/wall_pacer.hpp"
#include "frontends/window/display_period.hpp"
#include "frontends/window/gl_renderer_name.hpp"

namespace window {

namespace {

constexpr std::size_t max_uploads = 8;

// The display's refresh period for the window, when vsync holds presents to it.
std::int64_t vsync_period_ns(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return 0;
    return display_period_ns(window);
}

}  // namespace

std::unique_ptr<GpuPresenter> GpuPresenter::create(SDL_Window* window, std::string& error) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // The enlarged picture is kept in a texture that is drawn into, so a renderer without render
    // targets is of no use here.
    if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        error = "the renderer cannot draw into textures";
        SDL_DestroyRenderer(r);
        return nullptr;
    }
    return std::unique_ptr<GpuPresenter>(new GpuPresenter(r, vsync_period_ns(window, r)));
}

GpuPresenter::GpuPresenter(SDL_Renderer* renderer, std::int64_t display_period_ns)
    : renderer_(renderer), gl_renderer_(gl_renderer_name(renderer)), limiter_(display_period_ns) {}

GpuPresenter::~GpuPresenter() {
    // Destroying the renderer frees its textures too, so they have to go first, while their
    // pointers still hold.
    drop_textures();
    SDL_DestroyRenderer(renderer_);
}

void GpuPresenter::drop_textures() {
    if (native_) SDL_DestroyTexture(native_);
    if (sharp_) SDL_DestroyTexture(sharp_);
    native_ = sharp_ = nullptr;
    native_size_ = sharp_size_ = {};
    fps_box_.drop();
}

void GpuPresenter::render_reset() {
    // A lost device takes every texture with it, lost targets their contents:
    // both are made and drawn again whole.
    drop_textures();
    repaint_ = true;
}

bool GpuPresenter::update_layout() {
    // The flag is cleared only once the size is known, so a failed query is made again at the next
    // call.
    if (!layout_stale_) return true;
    frontends::Size out;
    if (SDL_GetRendererOutputSize(renderer_, &out.w, &out.h) != 0) return false;
    picture_ = frontends::letterbox_4_3(out);
    layout_stale_ = false;
    return true;
}

bool GpuPresenter::fit_textures(bool& made) {
    made = false;
    if (!update_layout()) return false;
    const picture::Frame& frame = updates_.frame();
    const frontends::Size native{frame.width, frame.height};
    if (native.w <= 0 || native.h <= 0 || picture_.empty()) return false;
    if (!native_ || native != native_size_) {
        if (native_) SDL_DestroyTexture(native_);
        native_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, native.w, native.h);
        if (!native_) return false;
        // Nearest sampling keeps pixel edges hard in the whole-number enlargement; the linear
        // sampling of the second texture then blurs only the remaining stretch to the window.
        SDL_SetTextureScaleMode(native_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_NONE);
        native_size_ = native;
        made = true;
    }
    const frontends::Size sharp = frontends::whole_multiple_fit(native, {picture_.w, picture_.h});
    if (!sharp_ || sharp != sharp_size_) {
        if (sharp_) SDL_DestroyTexture(sharp_);
        sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sharp.w, sharp.h);
        if (!sharp_) return false;
        SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(sharp_, SDL_BLENDMODE_NONE);
        sharp_size_ = sharp;
        made = true;
    }
    return true;
}

bool GpuPresenter::update_textures(bool whole) {
    const picture::Frame& frame = updates_.frame();
    // A texture just made has no defined contents, so the list of changes is replaced by the whole
    // frame.
    if (whole) changed_.assign(1, picture::Rect{0, 0, frame.width, frame.height});
    // Each rectangle is an upload and a draw call: past a few, one box around them
    // costs the GPU less than many small ones.
    if (changed_.size() > max_uploads) {
        // The box starts inside out, so the first rectangle sets all four sides. One of 4 by 2 at
        // (10, 5) and one of 8 by 8 at (100, 50) give 98 by 53 at (10, 5).
        int x0 = frame.width, y0 = frame.height, x1 = 0, y1 = 0;
        for (const picture::Rect& r : changed_) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w);
            y1 = std::max(y1, r.y + r.h);
        }
        changed_.assign(1, picture::Rect{x0, y0, x1 - x0, y1 - y0});
    }
    // With a 640 by 400 frame and a 1280 by 1200 target the factors are 2 and 3: a change of 8 by
    // 4 at (10, 20) is drawn as 16 by 12 at (20, 60).
    const int kx = sharp_size_.w / native_size_.w, ky = sharp_size_.h / native_size_.h;
    if (SDL_SetRenderTarget(renderer_, sharp_) != 0) return false;
    bool ok = true;
    for (const picture::Rect& r : changed_) {
        const SDL_Rect from{r.x, r.y, r.w, r.h};
        const SDL_Rect to{r.x * kx, r.y * ky, r.w * kx, r.h * ky};
        const std::uint32_t* pixels = frame.rgb.data() + static_cast<std::size_t>(r.y) * frame.width + r.x;
        // The source pointer stands at the rectangle's first pixel, but the pitch is that of a
        // whole frame row, four bytes a pixel.
        ok = SDL_UpdateTexture(native_, &from, pixels, frame.width * 4) == 0 &&
             SDL_RenderCopy(renderer_, native_, &from, &to) == 0;
        if (!ok) break;
    }
    // Done after a failure too, as later drawing would otherwise land in the texture and not in
    // the window.
    SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

bool GpuPresenter::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!sharp_) return true;  // nothing shown yet: all black
    const SDL_Rect place{picture_.x, picture_.y, picture_.w, picture_.h};
    return SDL_RenderCopy(renderer_, sharp_, nullptr, &place) == 0;
}

void GpuPresenter::show(const pc::Machine& m, std::uint64_t frame_number) {
    const std::int64_t now = frontends::monotonic_ns();
    if (!limiter_.may_present(now)) return;  // what changed waits for the next frame
    const bool changed = updates_.take(m, frame_number, changed_);
    // Asked before the early return below, so the rate line also moves on while the picture stands
    // still.
    const bool fps_changed = fps_ && fps_->update(now);
    if (!changed && !repaint_ && !fps_changed) return;
    bool made = false;
    if (!fit_textures(made)) return;
    // Only the changed parts of the textures are drawn again: they keep the rest.
    // The back buffer holds nothing after a present, so it is drawn whole.
    if ((changed || made) && !update_textures(made)) {
        updates_.forget();  // drawn in part: the next frame draws it all
        return;
    }
    if (!draw()) return;
    frontends::Size out;
    if (fps_ && SDL_GetRendererOutputSize(renderer_, &out.w, &out.h) == 0) fps_box_.draw(renderer_, *fps_, out.h);
    SDL_RenderPresent(renderer_);
    // This is the time from the start of the call, so a present that waits for vsync does not
    // shift it.
    limiter_.presented(now);
    // Only presents with a changed picture count; a redraw for the rate line alone does not raise
    // the rate.
    if (fps_ && changed) fps_->rate.presented();
    // Cleared only after a present, so a repaint that failed on the way is still due at the next
    // frame.
    repaint_ = false;
}

}  // namespace window
