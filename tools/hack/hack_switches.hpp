#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hack {

// Where to draw, as -window and -root choose (the last one given counts).
enum class Place {
    own_window,           // -window, and the default: XSCREENSAVER_WINDOW is not handed on
    xscreensaver_window,  // -root: XSCREENSAVER_WINDOW as xscreensaver set it
};

// What xscreensaver's switches ask of the program: its own command line and the
// settings that go into its environment.
struct HackRequest {
    std::vector<std::string> program_args;  // a speed digit, then "B" for a random background
    std::optional<std::string> adapter;     // FACETRAGLASS_ADAPTER; unset keeps the caller's
    std::optional<std::string> window_id;   // XSCREENSAVER_WINDOW from -window-id, whatever the place
    Place place = Place::own_window;
    std::optional<bool> show_fps;  // FACETRAGLASS_FPS from -fps / -no-fps; unset keeps the caller's
    bool help = false;
    bool version = false;
};

// A switch the launcher does not know, or a bad value; what() is the line for stderr.
struct SwitchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

extern const char* const usage;

// The switches after the launcher's own name. `-name` and `--name` are the same,
// and a value may follow as the next argument or after "=".
HackRequest parse_hack_switches(const std::vector<std::string>& args);

}  // namespace hack
