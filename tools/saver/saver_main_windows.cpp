// Facetraglass.scr: the program as a Windows screensaver, started by Windows with
// /s (full screen), /p HWND (in the control panel's preview box) or /c (the
// settings dialog).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "frontends/common/run_front_end.hpp"
#include "frontends/settings_source.hpp"
#include "frontends/window/window_front_end.hpp"
#include "saver_choices.hpp"
#include "saver_dialog.hpp"
#include "saver_store.hpp"
#include "saver_switches.hpp"
#include "settings/setting_error.hpp"
#include "settings/settings_table.hpp"

namespace {

// A screensaver has no console: what goes wrong is said in a message box.
int refuse(const std::string& text) {
    const std::string line = "Facetraglass.scr: " + text;
    const int n = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    std::wstring w(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, w.data(), n);
    MessageBoxW(nullptr, w.c_str(), L"Facetraglass", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    saver::SaverRun run;
    try {
        run = saver::parse_saver_switches(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const saver::SwitchError& e) { return refuse(e.what()); }
    if (run.mode == saver::Mode::settings) return saver::run_settings_dialog(run.window.value_or(0));
    if (run.mode == saver::Mode::preview && !IsWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*run.window))))
        return refuse("/p: " + std::to_string(*run.window) + " is not a window");

    // The dialog's adapter over the environment's and the registry's: it is the
    // saver's own choice.
    const saver::SaverChoices choices = saver::load_choices();
    const settings::GetEnv elsewhere = frontends::settings_source();
    settings::AllSettings s;
    try {
        s = settings::settings_from_environment([&](const char* name) -> const char* {
            if (std::string(name) == "FACETRAGLASS_ADAPTER") return choices.adapter.c_str();
            return elsewhere(name);
        });
    } catch (const settings::SettingError& e) { return refuse(e.what()); }
    s.video = settings::VideoSetting::window;
    s.fullscreen = false;
    if (run.mode == saver::Mode::preview)
        s.adopt_window = *run.window;
    else
        s.screen_saver = true;

    std::vector<std::string> words{"Facetraglass.scr"};
    for (const std::string& a : saver::program_args(choices)) words.push_back(a);
    std::vector<char*> program_argv;
    for (std::string& w : words) program_argv.push_back(w.data());
    program_argv.push_back(nullptr);
    const auto open = [](const settings::AllSettings& settings, int& failure_status) {
        auto io = window::open_window(settings, failure_status);
        if (!io) refuse("no window could be opened");
        return io;
    };
    return frontends::run_front_end(s, open,
                                    [&] { facetraglass_main(static_cast<int>(words.size()), program_argv.data()); });
}
