#pragma once
#include <SDL_events.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/host_io.hpp"
#include "frontends/common/key_router.hpp"
#include "frontends/window/presenter.hpp"
#include "frontends/window/saver_input.hpp"
#include "frontends/window/window_recording.hpp"

namespace window {

// The window's part of the paced host: waits in SDL's event queue, typing the
// window's keys on the PC and acting on its own hotkeys, and shows frames
// through `presenter`. Owns the window and SDL's video: both go with it.
class WindowIo : public frontends::HostIo {
public:
    // `adopted_id`: not 0 when the window is that X window of someone else's (the
    // screensaver's): no fullscreen, closing it is not ours to do, and when its
    // owner wants us gone (a stop signal, the window destroyed) the process ends at
    // once, without a word. Screenshots go into `shots_folder` (empty: the current
    // folder).
    WindowIo(SDL_Window* window, unsigned long adopted_id, std::unique_ptr<Presenter> presenter,
             std::string shots_folder = {});
    ~WindowIo() override;
    WindowIo(const WindowIo&) = delete;
    WindowIo& operator=(const WindowIo&) = delete;

    // A screensaver's run: a key, a click or a mouse move ends it, and no key
    // reaches the PC.
    void end_on_input() { saver_.emplace(); }

    void begin(const pc::Machine& m) override { machine_ = &m; }
    void wait(std::int64_t until, frontends::KeyEntry& keys) override;
    void show(const pc::Machine& m, std::uint64_t frame_number) override;
    void end() override;
    std::optional<int> closed() const override;

private:
    // Takes every queued event.
    void pump(frontends::KeyEntry& keys);
    void handle(const SDL_Event& e, frontends::KeyEntry& keys);
    void act(frontends::KeyEntry& keys);
    void save_screenshot();
    void toggle_recording();
    void finish_recording();
    // In an adopted window: ends the process now when its owner asked for that.
    void end_now_if_unwanted();

    SDL_Window* window_;
    unsigned long adopted_id_;
    bool adopted_;
    std::unique_ptr<Presenter> presenter_;
    const pc::Machine* machine_ = nullptr;  // for screenshots, while the run lasts
    std::string shots_folder_;
    bool quit_ = false;
    std::unique_ptr<WindowRecording> recording_;  // while Shift+PrintScreen records

    std::optional<SaverInput> saver_;

    frontends::KeyRouter router_;
    std::vector<frontends::KeyAction> actions_;
};

}  // namespace window
