#pragma once
// The switches Windows starts a screensaver with.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace saver {

enum class Mode {
    full_screen,  // /s, and no switch at all
    preview,      // /p HWND: drawn into the control panel's preview box
    settings,     // /c, /c:HWND: the settings dialog, owned by that window if given
};

struct SaverRun {
    Mode mode = Mode::full_screen;
    std::optional<unsigned long> window;  // the preview box, or the dialog's owner
};

// A switch Windows does not send, or a bad window handle; what() is the message.
struct SwitchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name. A switch starts with / or -, in either
// case, and takes its handle after a colon or as the next argument.
SaverRun parse_saver_switches(const std::vector<std::string>& args);

}  // namespace saver
