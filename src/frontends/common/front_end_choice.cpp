#include "frontends/common/front_end_choice.hpp"

#include <cstring>

#include "platform/machine/settings.hpp"

namespace frontends {

VideoSetting parse_video_setting(const char* value) {
    if (value == nullptr || *value == '\0' || std::strcmp(value, "auto") == 0) return VideoSetting::auto_;
    if (std::strcmp(value, "window") == 0) return VideoSetting::window;
    if (std::strcmp(value, "terminal") == 0) return VideoSetting::terminal;
    throw pc::SettingError(std::string("FACETRAGLASS_VIDEO: '") + value + "' is not one of window, terminal, auto");
}

FrontEnd choose_front_end(VideoSetting setting, bool display_opens, bool stdio_is_terminal) {
    switch (setting) {
    case VideoSetting::window: return display_opens ? FrontEnd::window : FrontEnd::none;
    case VideoSetting::terminal: return stdio_is_terminal ? FrontEnd::terminal : FrontEnd::none;
    case VideoSetting::auto_: break;
    }
    if (display_opens) return FrontEnd::window;
    if (stdio_is_terminal) return FrontEnd::terminal;
    return FrontEnd::none;
}

std::string no_front_end_reason(VideoSetting setting) {
    switch (setting) {
    case VideoSetting::window: return "no display: cannot open a window";
    case VideoSetting::terminal: return "standard input and output are not a terminal";
    case VideoSetting::auto_: break;
    }
    return "no display and no terminal";
}

}  // namespace frontends
