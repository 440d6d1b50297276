// facetraglass: the program on the emulated PC, shown in the host's best front end.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/program.hpp"
#include "frontends/common/front_end_choice.hpp"
#include "frontends/common/run_front_end.hpp"
#include "frontends/main_switches.hpp"
#include "frontends/settings_source.hpp"
#include "settings/setting_error.hpp"
#include "settings/settings_table.hpp"
#ifdef FACETRAGLASS_HAVE_TERMINAL
#include "frontends/terminal/terminal_front_end.hpp"
#endif
#ifdef FACETRAGLASS_HAVE_WINDOW
#include "frontends/window/window_front_end.hpp"
#endif

namespace {

// --help's and --version's text; a text that cannot be written all is an error.
int print(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "facetraglass: standard output: %s\n", std::strerror(errno ? errno : EIO));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the settings: these two read none and open nothing.
    switch (frontends::main_switch(argc, argv)) {
    case frontends::MainSwitch::help: return print(frontends::main_usage());
    case frontends::MainSwitch::version: return print("facetraglass " FACETRAGLASS_VERSION "\n");
    case frontends::MainSwitch::none: break;
    }
    // Every setting is read here, whichever front end runs, before anything is shown.
    settings::AllSettings settings;
    try {
        settings = settings::settings_from_environment(frontends::settings_source());
    } catch (const settings::SettingError& e) {
        std::fprintf(stderr, "facetraglass: %s\n", e.what());
        return 2;
    }
    const settings::VideoSetting video = settings.video;
#ifdef FACETRAGLASS_HAVE_WINDOW
    const bool display_opens = video != settings::VideoSetting::terminal && window::display_opens(settings);
#else
    const bool display_opens = false;
#endif
    const bool stdio_is_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    const auto program = [&] { facetraglass_main(argc, argv); };
    switch (frontends::choose_front_end(video, display_opens, stdio_is_terminal)) {
    case frontends::FrontEnd::window:
#ifdef FACETRAGLASS_HAVE_WINDOW
        return frontends::run_front_end(settings, window::open_window, program);
#endif
        break;
    case frontends::FrontEnd::terminal:
#ifdef FACETRAGLASS_HAVE_TERMINAL
        return frontends::run_front_end(settings, terminal::open_terminal, program);
#endif
        break;
    case frontends::FrontEnd::none: break;
    }
    std::fprintf(stderr, "facetraglass: %s\n", frontends::no_front_end_reason(video).c_str());
    return 2;
}
