/*
 * Maps the video setting and two facts about the host, both supplied by the caller, to a front
 * end, and words the reason when the outcome is none.
 */
#include "frontends/common/front_end_choice.hpp"

namespace frontends {

FrontEnd choose_front_end(settings::VideoSetting setting, bool display_opens, bool stdio_is_terminal) {
    switch (setting) {
    // An explicit choice has no fallback: window without a display gives none even when a terminal
    // is there.
    case settings::VideoSetting::window: return display_opens ? FrontEnd::window : FrontEnd::none;
    case settings::VideoSetting::terminal: return stdio_is_terminal ? FrontEnd::terminal : FrontEnd::none;
    case settings::VideoSetting::auto_: break;
    }
    if (display_opens) return FrontEnd::window;
    if (stdio_is_terminal) return FrontEnd::terminal;
    return FrontEnd::none;
}

std::string no_front_end_reason(settings::VideoSetting setting) {
    switch (setting) {
    case settings::VideoSetting::window: return "no display: cannot open a window";
    case settings::VideoSetting::terminal: return "standard input and output are not a terminal";
    case settings::VideoSetting::auto_: break;
    }
    return "no display and no terminal";
}

}  // namespace frontends
