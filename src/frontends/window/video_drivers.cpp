/*
 * Judges the Wayland socket from environment strings alone, without trying to connect, and
 * separately builds a comma-joined driver list that keeps the given order.
 */
#include "frontends/window/video_drivers.hpp"

#include <algorithm>
#include <cctype>

namespace window {

bool wayland_reachable(const std::function<const char*(const char*)>& getenv) {
    // A handed-over socket, even a bad one, is never looked for in a folder.
    if (getenv("WAYLAND_SOCKET") != nullptr) return true;
    const char* name = getenv("WAYLAND_DISPLAY");
    // Only an unset name gets the default; an empty one goes on to the folder check.
    if (name == nullptr) name = "wayland-0";
    if (name[0] == '/') return true;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && runtime[0] == '/';
}

std::string drivers_except(const std::vector<std::string>& drivers, std::string_view left_out) {
    const auto same = [left_out](const std::string& name) {
        // Both ranges have ends, so lengths must match too: a longer name starting with `left_out`
        // stays in the list.
        return std::equal(name.begin(), name.end(), left_out.begin(), left_out.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    std::string list;
    for (const std::string& d : drivers) {
        if (same(d)) continue;
        if (!list.empty()) list += ',';
        list += d;
    }
    return list;
}

}  // namespace window
