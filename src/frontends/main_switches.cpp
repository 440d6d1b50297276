/*
 * Scans the command line for two whole-word switches and builds the text that help prints.
 * main_switch only reports which switch came first and leaves acting on it to its caller.
 * main_usage joins fixed text, a help_item for each switch and key, the names in the settings
 * table and, at the end, manual_line, which has one definition for POSIX and one for Windows.
 */
#include "frontends/main_switches.hpp"

#include <string_view>

#include "settings/settings_table.hpp"
#include "settings/settings_text.hpp"

namespace frontends {

using settings::help_column;
using settings::help_item;

MainSwitch main_switch(int argc, const char* const* argv) {
    // Starts at 1 to pass over the program's name; an argc of 0 or 1 skips the loop and gives
    // none.
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // Order decides: "-- --help" gives none, whereas "--help --" gives help.
        if (arg == "--") break;
        if (arg == "--help") return MainSwitch::help;
        if (arg == "--version") return MainSwitch::version;
    }
    return MainSwitch::none;
}

std::string main_usage() {
    std::string out =
        "usage: facetraglass [switch...]\n"
        "Draws an endless kaleidoscope of mirrored lines on an emulated EGA or VGA PC,\n"
        "in a window, in the terminal, or in xscreensaver's window.\n"
        "\n"
        "Switches (each argument counts by its first character; anything else is\n"
        "ignored):\n";
    out += help_item("0..9", "drawing speed, 9 fastest; skips the title screen", help_column);
    out += help_item("B, b", "random background colours; skips the title screen", help_column);
    out += help_item("--help", "this text", help_column);
    out += help_item("--version", "the program's version", help_column);
    out += "\nKeys:\n";
    out += help_item("P", "pause (while paused only B and P act)", help_column);
    out += help_item("C", "clear the screen", help_column);
    out += help_item("B", "next background colour", help_column);
    out += help_item("T", "thin or thick lines", help_column);
    out += help_item("S", "next line style", help_column);
    out += help_item("0..9", "drawing speed", help_column);
    out += help_item("I", "help window; any key closes it", help_column);
    out += help_item("Esc", "end the program", help_column);
    out += help_item("Ctrl+C, Ctrl+Break", "end at once", help_column);
    out += "\nSettings are environment variables, read before anything is shown:\n";
    // The names come from the settings table itself, so an entry added there appears here with no
    // change to this text.
    std::string names;
    for (const settings::SettingEntry& e : settings::settings_table())
        names += (names.empty() ? "" : " ") + std::string(e.name);
    out += help_item("", names, 4);
    out += "\n" + manual_line();
    return out;
}

}  // namespace frontends
