/*
 * Turns the launcher's argument list into a HackRequest, throwing SwitchError at the first
 * argument it cannot accept. Each pass of the loop in parse_hack_switches splits one argument into
 * a name and an optional attached value, and the branch for that name then asks for a value or
 * refuses one. Values are checked before they are stored, so a returned request holds only
 * accepted text. The program's own arguments are put together after the loop, which makes their
 * order independent of the order of the switches.
 */
#include "hack_switches.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "settings/echo_value.hpp"
#include "settings/window_id.hpp"

namespace hack {

const char* const usage =
    "usage: facetraglass-hack [-window | -root] [-window-id ID] [-speed 0..9] [-background]\n"
    "                         [-adapter vga|ega|ega64] [-fps | -no-fps] [-install | -noinstall]\n"
    "                         [-visual VISUAL]\n"
    "  -window             draw in a window of the program's own (the default)\n"
    "  -root               draw where xscreensaver says (XSCREENSAVER_WINDOW)\n"
    "  -window-id ID       draw into this X window, e.g. 0x40000C\n"
    "  -speed 0..9         drawing speed, 9 fastest (default 9)\n"
    "  -background         a random background colour in every pattern\n"
    "  -adapter vga|ega|ega64   the display adapter (default vga)\n"
    "  -fps, -no-fps       show the frame rate in the bottom-left corner, or not\n"
    "  -install, -noinstall, -visual VISUAL   taken and left alone: the window's\n"
    "                      colours are true colour, whatever the visual\n"
    "  -help, -version     print this, or the version\n"
    "-delay is refused: the program keeps its own pace; -speed sets it.\n"
    "Each switch may also be spelt with two hyphens.\n";

namespace {

// Callers rely on this not returning: the code after a failed check goes on to use the value or
// the next argument as if the check had passed.
[[noreturn]] void bad(const std::string& why) { throw SwitchError(why); }

// A value the switch does not take, as one line: "-NAME: 'VALUE' is not WHAT: ACCEPTED".
[[noreturn]] void bad_value(const std::string& name, const std::string& value, const char* what, const char* accepted) {
    bad("-" + name + ": '" + settings::echo_value(value) + "' is not " + what + ": " + accepted);
}

constexpr const char* speed_values = "0..9";
constexpr const char* adapter_values = "vga, ega or ega64";
constexpr const char* window_id_values = "decimal or 0x and hex digits, such as 0x40000C";
constexpr const char* visual_values = "a visual class such as default or truecolor, or a visual id";

// The visual classes xscreensaver's hacks take by name, in any case.
constexpr std::array<std::string_view, 20> visual_names{
    "default",   "best",       "mono",        "monochrome",   "gray",        "grey",        "color",
    "colour",    "staticgray", "staticgrey",  "grayscale",    "greyscale",   "staticcolor", "staticcolour",
    "truecolor", "truecolour", "pseudocolor", "pseudocolour", "directcolor", "directcolour"};

bool is_visual(const std::string& v) {
    std::string lower(v);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(visual_names.begin(), visual_names.end(), lower) != visual_names.end()) return true;
    return settings::parse_window_id(v).has_value();  // a visual id is an X id, as a window's is
}

}  // namespace

HackRequest parse_hack_switches(const std::vector<std::string>& args) {
    HackRequest r;
    char speed = '9';  // the title screen is always skipped, so a digit always goes
    bool background = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The length test comes first so that arg[1] exists on the next line; a lone "-" is
        // refused here too.
        if (arg.size() < 2 || arg[0] != '-') bad("'" + settings::echo_value(arg) + "' is not a switch (see -help)");
        // "--speed=5" and "-speed=5" both become "speed=5". A bare "--" leaves an empty name,
        // which matches no branch and ends as an unknown switch.
        std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        // The split is at the first "=", and the value is copied out before the name is cut short.
        // "-speed=" yields a value that is present but empty, so the next argument is not consumed
        // and the speed check refuses it.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // An attached value wins. Otherwise the next argument is consumed by advancing the loop's
        // own index, so the loop does not read it again as a switch. It is taken even if it starts
        // with a hyphen: "-speed -root" fails as a bad speed.
        auto take = [&](const char* accepted) -> std::string {
            if (value) return *value;
            if (i + 1 >= args.size()) bad("-" + name + ": needs a value: " + accepted);
            return args[++i];
        };
        // Catches only an attached value; in "-root 5" the 5 is refused by the next pass of the
        // loop.
        auto no_value = [&] {
            if (value) bad("-" + name + ": takes no value");
        };
        if (name == "root") {
            no_value();
            r.place = Place::xscreensaver_window;
        } else if (name == "window") {
            no_value();
            r.place = Place::own_window;
        } else if (name == "background") {
            no_value();
            background = true;
        } else if (name == "help" || name == "h") {
            // Parsing goes on after this, so a bad switch later in the line still throws.
            no_value();
            r.help = true;
        } else if (name == "version") {
            no_value();
            r.version = true;
        } else if (name == "fps" || name == "no-fps") {
            no_value();
            r.show_fps = name == "fps";
        } else if (name == "install" || name == "noinstall") {
            no_value();  // a private colormap: nothing to a true-colour window
        } else if (name == "visual") {
            const std::string v = take(visual_values);
            // The value is checked and then dropped, but it has to be taken so that it is not read
            // as a switch.
            if (!is_visual(v)) bad_value(name, v, "a visual", visual_values);
        } else if (name == "delay") {
            // Frames here come at the emulated display's refresh and the picture moves
            // at the program's own pace: a wait between frames would only drop frames.
            bad("-delay: the program keeps its own pace: use -speed 0..9");
        } else if (name == "speed") {
            const std::string v = take(speed_values);
            if (v.size() != 1 || v[0] < '0' || v[0] > '9') bad_value(name, v, "a speed", speed_values);
            speed = v[0];
        } else if (name == "adapter") {
            const std::string v = take(adapter_values);
            // Case matters here, unlike for visual names: "VGA" is refused.
            if (v != "vga" && v != "ega" && v != "ega64") bad_value(name, v, "an adapter", adapter_values);
            r.adapter = v;
        } else if (name == "window-id") {
            const std::string v = take(window_id_values);
            if (!settings::parse_window_id(v)) bad_value(name, v, "an X window id", window_id_values);
            r.window_id = v;
        } else {
            bad("'" + settings::echo_value(arg) +
                "' is not a switch: -window, -root, -window-id ID, -speed 0..9, -background, "
                "-adapter vga|ega|ega64, -fps, -install, -visual VISUAL, -version");
        }
    }
    // The digit goes first whatever was typed: "-background -speed 3" gives "3", "B", and no
    // switches at all give just "9".
    r.program_args.push_back(std::string(1, speed));
    if (background) r.program_args.push_back("B");
    return r;
}

}  // namespace hack
