#include "frontends/window/window_host.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "frontends/common/png_file.hpp"
#include "frontends/window/key_map.hpp"
#include "frontends/window/screenshot_name.hpp"
#include "frontends/window/stop_signals.hpp"
#include "platform/machine.hpp"

namespace window {

namespace {

bool is_xrgb(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF;
}

}  // namespace

WindowHost::WindowHost(SDL_Window* window, bool adopted) : window_(window), adopted_(adopted) {}

WindowHost::~WindowHost() {
    if (canvas_) SDL_FreeSurface(canvas_);
}

void WindowHost::on_start(pc::Machine& m) {
    pacer_.reanchor(frontends::monotonic_ns(), m.now());
    next_frame_ = m.now();  // the first frame as soon as the program has drawn anything
    m.set_deadline(next_frame_);
}

void WindowHost::stop_if_asked(pc::Machine& m) {
    if (const int sig = caught_stop_signal()) m.stop(pc::EndReason::host_stop, 128 + sig);
    if (quit_) m.stop(pc::EndReason::host_stop, 0);
}

void WindowHost::on_deadline(pc::Machine& m) {
    pump(m);
    stop_if_asked(m);
    const std::int64_t wall = frontends::monotonic_ns();
    const std::int64_t sleep = pacer_.sleep_needed(wall, m.now());
    if (sleep > 0) wait_until(wall + sleep, m, false);
    stop_if_asked(m);
    show_frame(m);
    ++frame_number_;
    const std::int64_t period = m.frame_period_ns();
    next_frame_ += period;
    if (next_frame_ <= m.now()) next_frame_ = m.now() + period;
    m.set_deadline(next_frame_);
}

void WindowHost::on_idle(pc::Machine& m) {
    typed_ = false;
    pump(m);
    stop_if_asked(m);
    if (!typed_) wait_until(pacer_.wall_due(m.deadline()), m, true);
    stop_if_asked(m);
    if (typed_) {
        // Let only the time pass that has passed, so the key acts at once.
        const std::int64_t t = pacer_.emu_at(frontends::monotonic_ns());
        m.advance_to(std::clamp(t, m.now() + 1, m.deadline()));
    } else {
        m.advance_to(m.deadline());
    }
}

void WindowHost::on_end(pc::Machine&, const pc::RunResult&) {
    if (window_) {
        SDL_DestroyWindow(window_);  // an adopted window stays: SDL only lets go of it
        window_ = nullptr;
        surface_ = nullptr;
    }
}

void WindowHost::wait_until(std::int64_t due, pc::Machine& m, bool until_key) {
    for (;;) {
        const std::int64_t now = frontends::monotonic_ns();
        if (now >= due || quit_ || caught_stop_signal() != 0) return;
        if (until_key && typed_) return;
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
            surface_ = nullptr;
            repaint_all_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: repaint_all_ = true; break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        router_.key_down(pc_key_for_scancode(e.key.keysym.scancode), key_mods_for(e.key.keysym.mod), actions_);
        break;
    case SDL_TEXTINPUT: router_.text(e.text.text, actions_); break;
    default: break;
    }
    act(m);
}

void WindowHost::act(pc::Machine& m) {
    for (const KeyAction& a : actions_) {
        switch (a.kind) {
        case KeyAction::Kind::type:
            m.keyboard().type(a.key);
            typed_ = true;
            break;
        case KeyAction::Kind::press_break:
            m.keyboard().press_break();
            typed_ = true;
            break;
        case KeyAction::Kind::toggle_fullscreen:
            if (!adopted_) {
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                surface_ = nullptr;
                repaint_all_ = true;
            }
            break;
        case KeyAction::Kind::screenshot: save_screenshot(); break;
        }
    }
    actions_.clear();
}

bool WindowHost::take_surface() {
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

void WindowHost::show_frame(pc::Machine& m) {
    if (!window_ || !take_surface()) return;
    const PictureState state = picture_state(m, frame_number_);
    if (!repaint_all_ && !picture_changed(shown_, state)) return;
    pc::render_screen(m, frame_number_, frame_);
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
    auto* origin = static_cast<std::uint32_t*>(target->pixels) + static_cast<std::ptrdiff_t>(picture_.y) * pitch + picture_.x;
    scaler_.scale(frame_.rgb.data(), frame_.width, origin, pitch, out, target->format->Amask);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

    SDL_Rect r = all ? SDL_Rect{0, 0, surface_->w, surface_->h}
                     : SDL_Rect{picture_.x + out.x, picture_.y + out.y, out.w, out.h};
    if (canvas_) SDL_BlitSurface(canvas_, &r, surface_, &r);
    if (all)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    repaint_all_ = false;
    std::swap(shown_frame_, frame_);
}

void WindowHost::save_screenshot() {
    SDL_Surface* shown = canvas_ ? canvas_ : surface_;
    if (!shown) return;
    pc::Frame f;
    f.width = shown->w;
    f.height = shown->h;
    f.rgb.resize(static_cast<std::size_t>(f.width) * f.height);
    if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return;
    for (int y = 0; y < f.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch);
        for (int x = 0; x < f.width; ++x) f.rgb[static_cast<std::size_t>(y) * f.width + x] = row[x] & 0xFFFFFF;
    }
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    const std::string name = next_screenshot_name([](const std::string& n) { return access(n.c_str(), F_OK) == 0; });
    std::string error;
    if (name.empty())
        std::fprintf(stderr, "facetraglass: no free screenshot name left\n");
    else if (frontends::write_png(name, f, error))
        std::fprintf(stderr, "facetraglass: saved %s\n", name.c_str());
    else
        std::fprintf(stderr, "facetraglass: screenshot: %s\n", error.c_str());
}

}  // namespace window
