#pragma once
#include <SDL_render.h>
#include <SDL_video.h>

#include <memory>
#include <string>
#include <vector>

#include "frontends/common/picture_fit.hpp"
#include "frontends/window/overlay_box.hpp"
#include "frontends/window/picture_updates.hpp"
#include "frontends/window/present_limiter.hpp"
#include "frontends/window/presenter.hpp"
#include "frontends/window/texture_overlay.hpp"

namespace window {

// Shows the picture through an SDL renderer with vsync: the adapter's picture in a
// streaming texture, enlarged by whole multiples (nearest) into a target texture,
// which is then drawn smoothly into the 4:3 place in the black letterbox. Only
// the parts of the picture that changed go into the textures. The scaling costs
// the CPU nothing, so this is the path where the GPU is a real one.
class GpuPresenter final : public Presenter {
public:
    // Null, with `error` set, when `window` cannot have an accelerated renderer
    // with vsync and render targets.
    static std::unique_ptr<GpuPresenter> create(SDL_Window* window, std::string& error);
    ~GpuPresenter() override;
    GpuPresenter(const GpuPresenter&) = delete;
    GpuPresenter& operator=(const GpuPresenter&) = delete;

    // What draws: the GPU's name, or the software rasteriser's. Empty when not GL.
    const std::string& gl_renderer() const { return gl_renderer_; }

    void resized() override {
        layout_stale_ = true;
        repaint_ = true;
    }
    void exposed() override { repaint_ = true; }
    void render_reset() override;
    void show(const pc::Machine& m, std::uint64_t frame_number) override;
    void show_frame_rate() override { fps_ = std::make_unique<FrameRateOverlay>(); }

private:
    GpuPresenter(SDL_Renderer* renderer, std::int64_t display_period_ns);
    void drop_textures();
    // Where the picture goes, after a resize.
    bool update_layout();
    // Textures of the sizes the picture and the window need now; `made`: new
    // ones, which hold nothing yet.
    bool fit_textures(bool& made);
    // The changed parts of the picture (all of it: `whole`) into the textures.
    bool update_textures(bool whole);
    // The picture, enlarged, in its letterbox on the back buffer.
    bool draw();

    SDL_Renderer* renderer_;
    std::string gl_renderer_;
    SDL_Texture* native_ = nullptr;  // the adapter's picture, as it makes it
    SDL_Texture* sharp_ = nullptr;   // that by whole multiples: the render target
    frontends::Size native_size_;
    frontends::Size sharp_size_;
    picture::Rect picture_;  // where the picture goes in the output
    bool layout_stale_ = true;
    bool repaint_ = true;

    PresentLimiter limiter_;
    PictureUpdates updates_;
    std::vector<picture::Rect> changed_;
    std::unique_ptr<FrameRateOverlay> fps_;  // with FACETRAGLASS_FPS
    TextureOverlay fps_box_;
};

}  // namespace window
