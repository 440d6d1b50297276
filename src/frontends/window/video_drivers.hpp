#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// Whether libwayland-client can reach a compositor at all, by its own rules: the
// socket WAYLAND_SOCKET hands over, or the one WAYLAND_DISPLAY names (wayland-0
// when unset), as an absolute path or inside XDG_RUNTIME_DIR, which must then be
// an absolute path. Where it cannot, it says so on standard error when SDL probes
// for Wayland, and fails. `getenv` looks a name up, nullptr when unset.
bool wayland_reachable(const std::function<const char*(const char*)>& getenv);

// SDL's video drivers in SDL's order less `left_out` (by name, any case), as a
// list for SDL_HINT_VIDEODRIVER. Empty when none is left.
std::string drivers_except(const std::vector<std::string>& drivers, std::string_view left_out);

}  // namespace window
