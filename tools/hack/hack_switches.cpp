#include "hack_switches.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>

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

// As xscreensaver writes a window id, "0x40000C", or in decimal: a 32-bit X id, never 0.
bool is_window_id(const std::string& s) {
    if (s.empty() || !std::isxdigit(static_cast<unsigned char>(s[0]))) return false;  // no sign, no blank
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && v != 0 && v <= 0xFFFFFFFFull;
}

}  // namespace

HackRequest parse_hack_switches(const std::vector<std::string>& args) {
    HackRequest r;
    char speed = '9';  // the title screen is always skipped, so a digit always goes
    bool background = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-') bad("'" + arg + "' is not a switch (see -help)");
        std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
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
            r.help = true;
        } else if (name == "speed") {
            const std::string v = take("0..9");
            if (v.size() != 1 || v[0] < '0' || v[0] > '9') bad("-speed: '" + v + "' is not a speed: 0..9");
            speed = v[0];
        } else if (name == "adapter") {
            const std::string v = take("vga, ega or ega64");
            if (v != "vga" && v != "ega" && v != "ega64")
                bad("-adapter: '" + v + "' is not an adapter: vga, ega or ega64");
            r.adapter = v;
        } else if (name == "window-id") {
            const std::string v = take("an X window id such as 0x40000C");
            if (!is_window_id(v)) bad("-window-id: '" + v + "' is not an X window id such as 0x40000C");
            r.window_id = v;
        } else {
            bad("'" + arg +
                "' is not a switch: -root, -window-id ID, -speed 0..9, -background, -adapter vga|ega|ega64");
        }
    }
    r.program_args.push_back(std::string(1, speed));
    if (background) r.program_args.push_back("B");
    return r;
}

}  // namespace hack
