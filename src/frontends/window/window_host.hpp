#pragma once
#include <SDL_events.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/common/wall_pacer.hpp"
#include "frontends/window/key_router.hpp"
#include "frontends/window/presenter.hpp"
#include "platform/machine/host.hpp"

namespace window {

// Shows the machine in an SDL window through `presenter`, one frame at each of
// the machine's refreshes in wall time, and types the window's keys on its keyboard.
class WindowHost : public pc::Host {
public:
    // `adopted`: the window belongs to someone else (the screensaver's): no
    // fullscreen, and closing it is not ours to do. Screenshots go into
    // `shots_folder` (empty: the current folder).
    WindowHost(SDL_Window* window, bool adopted, std::unique_ptr<Presenter> presenter, std::string shots_folder = {});
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;
    void on_idle(pc::Machine& m) override;
    void on_end(pc::Machine& m, const pc::RunResult& result) override;
    bool follows_wall_clock() const override { return true; }

private:
    void pump(pc::Machine& m);
    void handle(const SDL_Event& e, pc::Machine& m);
    void act(pc::Machine& m);
    // Sleeps in the event wait until wall time `due`; with `until_key`, also until a key is typed.
    void wait_until(std::int64_t due, pc::Machine& m, bool until_key);
    void stop_if_asked(pc::Machine& m);
    void save_screenshot();

    SDL_Window* window_;
    bool adopted_;
    std::unique_ptr<Presenter> presenter_;
    std::string shots_folder_;
    bool quit_ = false;
    bool typed_ = false;

    frontends::WallPacer pacer_;
    std::int64_t next_frame_ = 0;
    std::uint64_t frame_number_ = 0;

    KeyRouter router_;
    std::vector<KeyAction> actions_;
};

}  // namespace window
