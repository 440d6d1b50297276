/*
 * Serves a paced run as its window: it waits in SDL's queue, types keys, shows frames and keeps a
 * recording going. wait takes events through handle, the router fills actions_, and act sends keys
 * to the KeyEntry or does the hotkeys. A close request, or input in a screensaver's run, sets
 * quit_, which closed reports. In an adopted window a stop signal or the window's destruction ends
 * the process from inside these calls, so the recording is finished first.
 */
#include "frontends/window/window_io.hpp"

#include <SDL.h>
#include <cstdlib>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "frontends/common/stop_signals.hpp"
#include "frontends/common/wall_pacer.hpp"
#include "frontends/window/adopted_window.hpp"
#include "frontends/window/event_wait.hpp"
#include "frontends/window/key_map.hpp"
#include "output/screenshot.hpp"
#include "picture/screen_render.hpp"
#include "platform/machine/machine.hpp"

namespace window {

WindowIo::WindowIo(SDL_Window* window, unsigned long adopted_id, std::unique_ptr<Presenter> presenter,
                   std::string shots_folder)
    : window_(window),
      adopted_id_(adopted_id),
      adopted_(adopted_id != 0),
      presenter_(std::move(presenter)),
      shots_folder_(std::move(shots_folder)) {}

// end comes first because the presenter and the window still need SDL. It may have run already: by
// then the pointers are null and it does nothing more.
WindowIo::~WindowIo() {
    end();
    SDL_Quit();
}

// May not return. It is called before anything that touches the window, and again after the wait,
// as the signal may have come during it.
void WindowIo::end_now_if_unwanted() {
    // xscreensaver destroys its window right after its SIGTERM: finishing a frame
    // or letting go of the window would only draw Xlib's complaints.
    if (!adopted_) return;
    if (const int sig = frontends::StopSignals::caught()) {
        finish_recording();  // it needs no window
        end_by_signal_now(sig);
    }
}

// Makes one wait at most and returns after the first event or timeout, so coming back doesn't mean
// that `until` has been reached. After a close it returns at once.
void WindowIo::wait(std::int64_t until, frontends::KeyEntry& keys) {
    end_now_if_unwanted();
    if (quit_) return;
    const std::int64_t now = frontends::monotonic_ns();
    if (now >= until) return pump(keys);
    // Rounded up, so 2.3 ms left waits 3 ms and a short rest never becomes a timeout of 0. No wait
    // is longer than a second.
    const int ms = static_cast<int>(std::min<std::int64_t>((until - now + 999'999) / 1'000'000, 1000));
    SDL_Event e;
    const bool woke = wait_event(e, ms);
    end_now_if_unwanted();
    if (woke) {
        handle(e, keys);
        pump(keys);
    }
}

void WindowIo::show(const pc::Machine& m, std::uint64_t frame_number) {
    end_now_if_unwanted();
    if (presenter_) presenter_->show(m, frame_number);
    // The recording renders its own picture from the machine, so it goes on whether or not there
    // is a presenter.
    if (recording_) recording_->offer(m, frame_number);
}

// Can be called twice. machine_ goes first, so a screenshot asked for afterwards does nothing
// instead of reading a machine whose run is over.
void WindowIo::end() {
    end_now_if_unwanted();
    machine_ = nullptr;
    finish_recording();
    presenter_.reset();  // its renderer goes before the window
    if (window_) {
        SDL_DestroyWindow(window_);  // an adopted window stays: SDL only lets go of it
        window_ = nullptr;
    }
}

// The 0 is the exit status for a closed window; nothing is returned while the window is wanted.
std::optional<int> WindowIo::closed() const { return quit_ ? std::optional<int>(0) : std::nullopt; }

void WindowIo::pump(frontends::KeyEntry& keys) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, keys);
    router_.end_of_batch(actions_);
    act(keys);
}

void WindowIo::handle(const SDL_Event& e, frontends::KeyEntry& keys) {
    // In a screensaver's run key and text events stop here, before the router, even the key that
    // ends the run. Mouse movement ends it only when saver_ says so. Window events and SDL_QUIT
    // still go on to the switch below.
    if (saver_) {
        const bool input = e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEWHEEL ||
                           (e.type == SDL_MOUSEMOTION && saver_->ends_at(e.motion.x, e.motion.y));
        if (input) quit_ = true;
        if (input || e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT) return;
    }
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_SYSWMEVENT:
        if (adopted_ && is_destruction_of(e, adopted_id_)) {
            // std::_Exit runs no destructors, so the recording has to be completed here or it
            // would be lost. Skipping them also keeps the presenter and SDL from touching a window
            // that is gone.
            finish_recording();
            std::_Exit(window_gone_status);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (presenter_) presenter_->resized();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (presenter_) presenter_->exposed();
            break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (presenter_) presenter_->render_reset();
        break;
    case SDL_KEYDOWN:
        router_.key_down(pc_key_for_scancode(e.key.keysym.scancode), key_mods_for(e.key.keysym.mod), actions_);
        break;
    case SDL_TEXTINPUT: router_.text(e.text.text, actions_); break;
    default: break;
    }
    // Acts after each event, so that a hotkey between two keys takes effect between them.
    act(keys);
}

void WindowIo::act(frontends::KeyEntry& keys) {
    for (const frontends::KeyAction& a : actions_) {
        switch (a.kind) {
        case frontends::KeyAction::Kind::key: keys.enter(a.input); break;
        case frontends::KeyAction::Kind::toggle_fullscreen:
            // An adopted window keeps the size its owner gave it, and after end there is no window
            // to ask.
            if (!adopted_ && window_) {
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                // Tells the presenter at once, without waiting for SDL's own size event.
                if (presenter_) presenter_->resized();
            }
            break;
        case frontends::KeyAction::Kind::screenshot: save_screenshot(); break;
        case frontends::KeyAction::Kind::toggle_recording: toggle_recording(); break;
        }
    }
    actions_.clear();
}

void WindowIo::save_screenshot() {
    // The emulated monitor's picture, as the runner writes it, not the window with
    // its bars: the same file whatever the window's size.
    if (!machine_) return;
    picture::Frame native, f;
    picture::render_monitor(*machine_, machine_->now(), native, f);
    std::string path, error;
    if (output::save_screenshot(shots_folder_, f, path, error))
        std::fprintf(stderr, "facetraglass: saved %s\n", path.c_str());
    else
        std::fprintf(stderr, "facetraglass: screenshot: %s\n", error.c_str());
}

// A start that fails leaves recording_ null, so the next press tries again rather than stopping
// anything.
void WindowIo::toggle_recording() {
    if (recording_) {
        finish_recording();
        return;
    }
    std::string error;
    recording_ = WindowRecording::start(shots_folder_, error);
    if (recording_)
        std::fprintf(stderr, "facetraglass: recording %s\n", recording_->path().c_str());
    else
        std::fprintf(stderr, "facetraglass: recording: %s\n", error.c_str());
}

// Does nothing without a recording, so toggling, ending and the sudden exits can all call it.
void WindowIo::finish_recording() {
    if (!recording_) return;
    std::string error;
    if (recording_->finish(error))
        std::fprintf(stderr, "facetraglass: saved %s\n", recording_->path().c_str());
    else
        std::fprintf(stderr, "facetraglass: recording: %s\n", error.c_str());
    // Dropped after a failure too, and only now, since the message above reads its path.
    recording_.reset();
}

}  // namespace window
