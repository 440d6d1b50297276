#pragma once
#include <SDL_video.h>

#include <optional>
#include <string>

namespace window {

// An X window id as xscreensaver writes it into XSCREENSAVER_WINDOW: "0x40000C"
// (decimal is accepted too). Empty for anything else.
std::optional<unsigned long> parse_window_id(const char* text);

// Draws into a window somebody else made (xscreensaver's). Sets nothing on it;
// asks X for its resizes and exposures, which SDL does not do for such a window.
// Null, with `error` set, when SDL cannot take it.
SDL_Window* adopt_window(unsigned long id, std::string& error);

}  // namespace window
