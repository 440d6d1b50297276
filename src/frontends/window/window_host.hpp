#pragma once
#include <SDL_events.h>
#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/common/wall_pacer.hpp"
#include "frontends/window/key_router.hpp"
#include "frontends/window/picture_change.hpp"
#include "frontends/window/sharp_bilinear.hpp"
#include "platform/host.hpp"
#include "platform/screen_render.hpp"

namespace window {

// Shows the machine in an SDL window and types the window's keys on its keyboard.
// Draws straight into the window's surface: the picture is scaled here, and only
// the part that changed since the last frame is scaled and sent to the display.
class WindowHost : public pc::Host {
public:
    // `adopted`: the window belongs to someone else (the screensaver's): no
    // fullscreen, and closing it is not ours to do.
    WindowHost(SDL_Window* window, bool adopted);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;
    void on_idle(pc::Machine& m) override;
    void on_end(pc::Machine& m, const pc::RunResult& result) override;

private:
    void pump(pc::Machine& m);
    void handle(const SDL_Event& e, pc::Machine& m);
    void act(pc::Machine& m);
    // Sleeps in the event wait until wall time `due`; with `until_key`, also until a key is typed.
    void wait_until(std::int64_t due, pc::Machine& m, bool until_key);
    void stop_if_asked(pc::Machine& m);
    void show_frame(pc::Machine& m);
    bool take_surface();
    void save_screenshot();

    SDL_Window* window_;
    bool adopted_;
    SDL_Surface* surface_ = nullptr;   // the window's, valid until it resizes
    SDL_Surface* canvas_ = nullptr;    // ours, when the window's pixels are not 0x00RRGGBB
    bool repaint_all_ = true;
    bool quit_ = false;
    bool typed_ = false;

    frontends::WallPacer pacer_;
    std::int64_t next_frame_ = 0;
    std::uint64_t frame_number_ = 0;

    KeyRouter router_;
    std::vector<KeyAction> actions_;

    std::optional<PictureState> shown_;
    pc::Frame frame_;
    pc::Frame shown_frame_;
    Scaler scaler_;
    Rect picture_;
};

}  // namespace window
