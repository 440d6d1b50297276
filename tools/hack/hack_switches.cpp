/*
 * Turns the launcher's switches into a HackRequest. One pass from left to right strips the
 * hyphens, splits off a value after "=" and matches the name, and the two lambdas in the loop then
 * fetch a value or refuse one. The first error throws SwitchError, so the caller gets a complete
 * request or none. When a switch is repeated, its last value wins.
 */
#include "hack_switches.hpp"

#include "frontends/common/window_id.hpp"
#include "platform/machine/settings.hpp"

namespace hack {

const char* const usage =
    "usage: facetraglass-hack [-root] [-window-id ID] [-speed 0..9] [-background] [-adapter vga|ega|ega64]\n"
    "  -root               draw where xscreensaver says (XSCREENSAVER_WINDOW)\n"
    "  -window-id ID       draw into this X window, e.g. 0x40000C\n"
    "  -speed 0..9         drawing speed, 9 fastest (default 9)\n"
    "  -background         a random background colour in every pattern\n"
    "  -adapter vga|ega|ega64   the display adapter (default vga)\n"
    "Each switch may also be spelt with two hyphens.\n";

namespace {

[[noreturn]] void bad(const std::string& why) { throw SwitchError(why); }

// A value the switch does not take, as one line: "-NAME: 'VALUE' is not WHAT: ACCEPTED".
[[noreturn]] void bad_value(const std::string& name, const std::string& value, const char* what, const char* accepted) {
    bad("-" + name + ": '" + pc::echo_value(value) + "' is not " + what + ": " + accepted);
}

constexpr const char* speed_values = "0..9";
constexpr const char* adapter_values = "vga, ega or ega64";
constexpr const char* window_id_values = "decimal or 0x and hex digits, such as 0x40000C";

}  // namespace

HackRequest parse_hack_switches(const std::vector<std::string>& args) {
    HackRequest r;
    char speed = '9';  // the title screen is always skipped, so a digit always goes
    bool background = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-') bad("'" + pc::echo_value(arg) + "' is not a switch (see -help)");
        // "-speed" and "--speed" both become "speed"; a bare "--" leaves an empty name, which the
        // last branch refuses.
        std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        // Splits at the first "=": "-speed=5" gives the name "speed" and the value "5". "-speed="
        // gives an empty value that still counts as present, so the next argument is not used. The
        // value is copied before the name is cut.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // Advancing i here makes the loop skip the argument it consumed. That argument is taken
        // even if it starts with a hyphen, so "-speed -root" is reported as a bad speed.
        auto take = [&](const char* accepted) -> std::string {
            if (value) return *value;
            if (i + 1 >= args.size()) bad("-" + name + ": needs a value: " + accepted);
            return args[++i];
        };
        auto no_value = [&] {
            if (value) bad("-" + name + ": takes no value");
        };
        if (name == "root") {
            no_value();
        } else if (name == "background") {
            no_value();
            background = true;
        } else if (name == "help" || name == "h") {
            no_value();
            // Parsing goes on, so a bad switch after -help still throws.
            r.help = true;
        } else if (name == "speed") {
            const std::string v = take(speed_values);
            // The size test comes first, so an empty value never reaches v[0], and "10" is
            // refused.
            if (v.size() != 1 || v[0] < '0' || v[0] > '9') bad_value(name, v, "a speed", speed_values);
            speed = v[0];
        } else if (name == "adapter") {
            const std::string v = take(adapter_values);
            if (v != "vga" && v != "ega" && v != "ega64") bad_value(name, v, "an adapter", adapter_values);
            r.adapter = v;
        } else if (name == "window-id") {
            const std::string v = take(window_id_values);
            if (!frontends::parse_window_id(v)) bad_value(name, v, "an X window id", window_id_values);
            r.window_id = v;
        } else {
            bad("'" + pc::echo_value(arg) +
                "' is not a switch: -root, -window-id ID, -speed 0..9, -background, -adapter vga|ega|ega64");
        }
    }
    // Added after the loop to keep the order fixed: "-background -speed 3" gives "3", then "B".
    r.program_args.push_back(std::string(1, speed));
    if (background) r.program_args.push_back("B");
    return r;
}

}  // namespace hack
