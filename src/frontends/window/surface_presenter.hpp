#pragma once
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frontends/window/changed_output.hpp"
#include "frontends/window/overlay_box.hpp"
#include "frontends/window/picture_updates.hpp"
#include "frontends/window/present_limiter.hpp"
#include "frontends/window/presenter.hpp"
#include "frontends/window/sharp_bilinear.hpp"
#include "frontends/window/surface_overlay.hpp"

namespace window {

// Draws straight into the window's surface, without OpenGL: the picture is
// scaled here, and only the rectangles that changed since the last frame are
// scaled and sent to the display, so a few new lines cost the same in any size
// of window. The cheapest path where GL is a software one, and the one that
// works on any adopted window.
class SurfacePresenter final : public Presenter {
public:
    explicit SurfacePresenter(SDL_Window* window);
    ~SurfacePresenter() override;
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    void resized() override {
        surface_ = nullptr;
        repaint_all_ = true;
    }
    void exposed() override { repaint_all_ = true; }
    void show(const pc::Machine& m, std::uint64_t frame_number) override;
    void show_frame_rate() override { fps_ = std::make_unique<FrameRateOverlay>(); }

private:
    bool take_surface();

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;  // the window's, valid until it resizes
    SDL_Surface* canvas_ = nullptr;   // ours, when the window's pixels are not 0x00RRGGBB
    bool repaint_all_ = true;

    PresentLimiter limiter_;
    PictureUpdates updates_;
    ChangedOutput output_;
    std::vector<picture::Rect> drawn_;   // in the picture's pixels
    std::vector<picture::Rect> joined_;  // drawn_ joined for sending
    std::vector<std::uint64_t> strip_;     // the marks of a strip of rows, for sending
    std::vector<SDL_Rect> sent_;           // in the window's
    Scaler scaler_;
    picture::Rect picture_;
    std::unique_ptr<FrameRateOverlay> fps_;  // with FACETRAGLASS_FPS
    SurfaceOverlay fps_box_;
};

}  // namespace window
