#pragma once
#include <SDL_events.h>
#include <SDL_video.h>

#include <string>

namespace window {

// Whether window `id` (an X window, or a Windows HWND) exists on the display; on
// X asked over a connection of its own so that a wrong id reaches neither SDL nor
// Xlib's default error handler.
bool window_exists(unsigned long id);

// From now on an X error about window `id` ends the process at once and silently
// with status 143, as SIGTERM would: the window's owner (the screensaver) has
// destroyed it and wants us gone, not Xlib's report of the requests it refused.
// Other errors go to the handler that was there before.
void end_silently_on_errors_about(unsigned long id);

// The status with which a run in an adopted window ends once that window is gone.
inline constexpr int window_gone_status = 143;

// Ends the process by stop signal `sig` now, with its default action: nothing of
// SDL is torn down, as the window it would let go of may be gone already.
[[noreturn]] void end_by_signal_now(int sig);

// Draws into a window somebody else made (xscreensaver's, or on Windows the
// screensaver preview box, through a child window of ours filling it). Sets
// nothing on it; asks for its resizes, exposures and its destruction, which SDL
// does not do for such a window. Null, with `error` set, when SDL cannot take it.
SDL_Window* adopt_window(unsigned long id, std::string& error);

// Whether `e` (an SDL_SYSWMEVENT) tells that window `id` was destroyed.
bool is_destruction_of(const SDL_Event& e, unsigned long id);

}  // namespace window
