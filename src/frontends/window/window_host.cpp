/*
 * Runs the machine against the wall clock and passes the window's events to it. The machine calls
 * on_start, then on_deadline at each frame and on_idle when it has nothing to do, and each of them
 * leaves a new deadline or an advanced clock. Events go from pump or wait_until through handle to
 * the router, which fills actions_, and act carries those out. A close request only sets quit_,
 * and stop_if_asked turns that or a caught signal into the end of the run.
 */
#include "frontends/window/window_host.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "frontends/common/png_file.hpp"
#include "frontends/window/key_map.hpp"
#include "frontends/window/screenshot_name.hpp"
#include "frontends/window/stop_signals.hpp"
#include "platform/machine/machine.hpp"

namespace window {

WindowHost::WindowHost(SDL_Window* window, bool adopted, std::unique_ptr<Presenter> presenter, std::string shots_folder)
    : window_(window), adopted_(adopted), presenter_(std::move(presenter)), shots_folder_(std::move(shots_folder)) {}

WindowHost::~WindowHost() = default;

// Ties the present wall time to the machine's present time, from which the pacer works out later
// sleeps.
void WindowHost::on_start(pc::Machine& m) {
    pacer_.reanchor(frontends::monotonic_ns(), m.now());
    next_frame_ = m.now();  // the first frame as soon as the program has drawn anything
    m.set_deadline(next_frame_);
}

void WindowHost::stop_if_asked(pc::Machine& m) {
    // A signal gives the shell's usual status for it: SIGTERM, 15, ends as 143. Closing the window
    // ends as 0.
    if (const int sig = caught_stop_signal()) m.stop(pc::EndReason::host_stop, 128 + sig);
    if (quit_) m.stop(pc::EndReason::host_stop, 0);
}

// Events are taken before the sleep, so a key waiting in the queue isn't held up by it. The stop
// check comes again after the sleep, because a signal or a close can cut that short.
void WindowHost::on_deadline(pc::Machine& m) {
    pump(m);
    stop_if_asked(m);
    const std::int64_t wall = frontends::monotonic_ns();
    const std::int64_t sleep = pacer_.sleep_needed(wall, m.now());
    if (sleep > 0) wait_until(wall + sleep, m, false);
    stop_if_asked(m);
    if (presenter_) presenter_->show(m, frame_number_);
    ++frame_number_;
    const std::int64_t period = m.frame_period_ns();
    next_frame_ += period;
    // A late frame is dropped rather than caught up. With a period of 16 ms, a frame due at 100 ms
    // and the machine at 150 ms, 116 has passed already, so the next is set for 166.
    if (next_frame_ <= m.now()) next_frame_ = m.now() + period;
    m.set_deadline(next_frame_);
}

// typed_ is cleared before the pump, so that a key already in the queue counts and the wait is
// skipped. Without a key the machine goes straight to its deadline once the wait is over.
void WindowHost::on_idle(pc::Machine& m) {
    typed_ = false;
    pump(m);
    stop_if_asked(m);
    if (!typed_) wait_until(pacer_.wall_due(m.deadline()), m, true);
    stop_if_asked(m);
    if (typed_) {
        // Let only the time pass that has passed, so the key acts at once.
        const std::int64_t t = pacer_.emu_at(frontends::monotonic_ns());
        // At least 1 ns forward, so that the machine's time moves on even if the wall clock hardly
        // has, and never beyond the deadline.
        m.advance_to(std::clamp(t, m.now() + 1, m.deadline()));
    } else {
        m.advance_to(m.deadline());
    }
}

void WindowHost::on_end(pc::Machine&, const pc::RunResult&) {
    presenter_.reset();  // its renderer goes before the window
    if (window_) {
        SDL_DestroyWindow(window_);  // an adopted window stays: SDL only lets go of it
        window_ = nullptr;
    }
}

// Each turn waits for one event and then looks at all the reasons to stop again. Events are
// handled here too, so actions run during the sleep.
void WindowHost::wait_until(std::int64_t due, pc::Machine& m, bool until_key) {
    for (;;) {
        const std::int64_t now = frontends::monotonic_ns();
        if (now >= due || quit_ || caught_stop_signal() != 0) return;
        if (until_key && typed_) return;
        // Rounded up to whole milliseconds: with 1 ns left a timeout of 0 would make the loop
        // spin. The cap of 1000 brings the signal check round at least once a second.
        const int ms = static_cast<int>(std::min<std::int64_t>((due - now + 999'999) / 1'000'000, 1000));
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms)) {
            handle(e, m);
            pump(m);
        }
    }
}

void WindowHost::pump(pc::Machine& m) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, m);
    // The router may add actions once the queue is empty, so act runs again after the one in each
    // handle.
    router_.end_of_batch(actions_);
    act(m);
}

void WindowHost::handle(const SDL_Event& e, pc::Machine& m) {
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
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
    // Carried out event by event, which keeps keys and hotkeys in the order they came.
    act(m);
}

void WindowHost::act(pc::Machine& m) {
    for (const KeyAction& a : actions_) {
        switch (a.kind) {
        case KeyAction::Kind::key:
            m.keyboard().enter(a.input);
            typed_ = true;
            break;
        case KeyAction::Kind::toggle_fullscreen:
            if (!adopted_) {
                // SDL's desktop fullscreen flag includes the plain fullscreen bit, so this is true
                // for either kind.
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                if (presenter_) presenter_->resized();
            }
            break;
        case KeyAction::Kind::screenshot: save_screenshot(); break;
        }
    }
    // Emptied here because act runs after every event and again after the batch: an action left in
    // would be done twice.
    actions_.clear();
}

void WindowHost::save_screenshot() {
    frontends::Frame f;
    // Without a presenter or a captured picture there is nothing to save, and no message either.
    if (!presenter_ || !presenter_->capture(f)) return;
    const std::filesystem::path folder(shots_folder_);
    std::string name =
        next_screenshot_name([&](const std::string& n) { return access((folder / n).c_str(), F_OK) == 0; });
    // An empty name means that no number was free. It stays empty here, since joined to the folder
    // it would look like a path.
    if (!name.empty()) name = (folder / name).string();
    std::string error;
    if (name.empty())
        std::fprintf(stderr, "facetraglass: no free screenshot name left\n");
    else if (frontends::write_png(name, f, error))
        std::fprintf(stderr, "facetraglass: saved %s\n", name.c_str());
    else
        std::fprintf(stderr, "facetraglass: screenshot: %s\n", error.c_str());
}

}  // namespace window
