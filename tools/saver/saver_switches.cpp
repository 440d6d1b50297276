/*
 * Parses the command line of a screensaver into a mode and an optional window handle. The first
 * argument is split into a letter and an optional handle, a separate handle is picked up next, and
 * leftovers are refused before the letter is acted on.
 */
#include "saver_switches.hpp"

#include <charconv>
#include <cstdint>

namespace saver {

namespace {

// A window handle as Windows writes it on the command line: decimal. A handle
// fits in 32 bits even on 64-bit Windows, which shares them with 32-bit programs.
unsigned long parse_handle(const std::string& text, const std::string& sw) {
    std::uint32_t v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    // Requiring p to reach the end refuses "12x", and 4294967296 fails as out of range for 32
    // bits.
    if (text.empty() || ec != std::errc() || p != end || v == 0)
        throw SwitchError("/" + sw + ": \"" + text + "\" is not a window handle (a decimal number, not 0)");
    return v;
}

}  // namespace

SaverRun parse_saver_switches(const std::vector<std::string>& args) {
    SaverRun run;
    if (args.empty()) return run;
    const std::string& first = args[0];
    if (first.size() < 2 || (first[0] != '/' && first[0] != '-'))
        throw SwitchError("\"" + first + "\" is not a switch; Facetraglass.scr takes /s, /p HWND or /c");
    // Setting this bit lowers an ASCII letter: 'S' (0x53) becomes 's' (0x73).
    const char letter = static_cast<char>(first[1] | 0x20);
    const std::string sw(1, letter);
    std::optional<std::string> handle;
    if (first.size() > 2) {
        if (first[2] != ':')
            throw SwitchError("unknown switch " + first + "; Facetraglass.scr takes /s, /p HWND or /c");
        // "/p:" gives an empty handle, not a missing one, so parse_handle refuses it.
        handle = first.substr(3);
    }
    std::size_t used = 1;
    // Only p and c claim the next argument; after /s it is reported as unexpected.
    if (!handle && args.size() > 1 && (letter == 'p' || letter == 'c')) {
        handle = args[1];
        used = 2;
    }
    if (args.size() > used) throw SwitchError("unexpected \"" + args[used] + "\" after " + first);
    switch (letter) {
    case 's':
        if (handle) throw SwitchError("/s takes no window handle");
        run.mode = Mode::full_screen;
        break;
    case 'p':
        if (!handle) throw SwitchError("/p needs the preview window's handle");
        run.mode = Mode::preview;
        run.window = parse_handle(*handle, sw);
        break;
    case 'c':
        run.mode = Mode::settings;
        if (handle) run.window = parse_handle(*handle, sw);
        break;
    default: throw SwitchError("unknown switch " + first + "; Facetraglass.scr takes /s, /p HWND or /c");
    }
    return run;
}

}  // namespace saver
