/*
 * Reads the settings from environment variables into one AllSettings. Each row of `table` ties a
 * variable to its texts and to a parser that writes one field; settings_from_environment walks the
 * rows in order, and settings_table lends the same rows to the help texts, so both know the same
 * settings. A parser stores its value or throws SettingError, which ends the walk. Every parser
 * also spells out its variable's name for the error line, so a renamed row needs the same change
 * in its parser.
 */
#include "settings/settings_table.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "settings/pc_settings.hpp"
#include "settings/setting_error.hpp"
#include "settings/window_id.hpp"

namespace settings {

namespace {

// These texts only describe: the words really accepted stand in each parser's own list, and the
// two must be kept in step.
constexpr std::string_view video_values = "`window`, `terminal` or `auto`";
constexpr std::string_view fullscreen_values = "`0` or `1`";
constexpr std::string_view present_values = "`auto`, `gpu` or `surface`";
constexpr std::string_view colours_values = "`24bit`, `256` or `16`";
constexpr std::string_view graphics_values = "`auto`, `sixel`, `kitty` or `blocks`";
constexpr std::string_view window_values = "an X window id, decimal or `0x` and hex digits, such as `0x40000C`";
constexpr std::string_view shots_values = "a folder that exists and can be written to";
constexpr std::string_view fps_values = "`0` or `1`";

// The match is exact, without trimming or case folding, so "GPU" is refused where "gpu" is taken.
// `values` serves only the error line.
template <typename T, std::size_t N>
T pick(std::string_view name, std::string_view values, std::string_view value,
       const std::array<std::pair<std::string_view, T>, N>& choices) {
    for (const auto& [word, v] : choices)
        if (word == value) return v;
    throw setting_error(name, value, values);
}

void parse_adapter(std::string_view v, AllSettings& s) {
    s.pc.adapter = parse_adapter_setting("FACETRAGLASS_ADAPTER", v);
}

void parse_clock(std::string_view v, AllSettings& s) { s.pc.clock = parse_clock_setting("FACETRAGLASS_CLOCK", v); }

void parse_speed(std::string_view v, AllSettings& s) { s.pc.speed = parse_speed_setting("FACETRAGLASS_SPEED", v); }

void parse_video(std::string_view v, AllSettings& s) {
    // The type and count are spelled out because a braced list gives the compiler nothing to
    // deduce them from. A count above the number of pairs would still compile and add empty words.
    s.video = pick<VideoSetting, 3>(
        "FACETRAGLASS_VIDEO", video_values, v,
        {{{"window", VideoSetting::window}, {"terminal", VideoSetting::terminal}, {"auto", VideoSetting::auto_}}});
}

void parse_fullscreen(std::string_view v, AllSettings& s) {
    // Only these two single characters pass; "true", "yes" and "01" are refused.
    s.fullscreen = pick<bool, 2>("FACETRAGLASS_FULLSCREEN", fullscreen_values, v, {{{"0", false}, {"1", true}}});
}

void parse_fps(std::string_view v, AllSettings& s) {
    s.show_fps = pick<bool, 2>("FACETRAGLASS_FPS", fps_values, v, {{{"0", false}, {"1", true}}});
}

void parse_present(std::string_view v, AllSettings& s) {
    s.present = pick<PresentSetting, 3>(
        "FACETRAGLASS_PRESENT", present_values, v,
        {{{"auto", PresentSetting::auto_}, {"gpu", PresentSetting::gpu}, {"surface", PresentSetting::surface}}});
}

void parse_colours(std::string_view v, AllSettings& s) {
    s.colours = pick<ColourTier, 3>(
        "FACETRAGLASS_COLORS", colours_values, v,
        {{{"24bit", ColourTier::direct24}, {"256", ColourTier::palette256}, {"16", ColourTier::ansi16}}});
}

void parse_terminal_graphics(std::string_view v, AllSettings& s) {
    s.terminal_graphics = pick<TerminalGraphics, 4>("FACETRAGLASS_TERMINAL_GRAPHICS", graphics_values, v,
                                                    {{{"auto", TerminalGraphics::auto_},
                                                      {"sixel", TerminalGraphics::sixel},
                                                      {"kitty", TerminalGraphics::kitty},
                                                      {"blocks", TerminalGraphics::blocks}}});
}

// Only the form: whether there is such a window is the window's to find out.
void parse_adopt_window(std::string_view v, AllSettings& s) {
    // "0x40000C" gives 4194316.
    const auto id = parse_window_id(v);
    if (!id) throw setting_error("XSCREENSAVER_WINDOW", v, window_values);
    s.adopt_window = *id;
}

void parse_shots(std::string_view v, AllSettings& s) {
    // stat and access need a terminated string, which a string_view does not promise.
    const std::string path(v);
    struct stat st {};
    // stat follows symbolic links, so a link to a folder passes as a folder.
    if (stat(path.c_str(), &st) != 0) {
        throw setting_error("FACETRAGLASS_SHOTS", v, shots_values,
                            std::string("cannot be used (") + std::strerror(errno) + ")");
    }
    if (!S_ISDIR(st.st_mode)) throw setting_error("FACETRAGLASS_SHOTS", v, shots_values, "is not a folder");
    // Creating a file in a folder takes search permission as well as write permission, hence X_OK
    // beside W_OK.
    if (access(path.c_str(), W_OK | X_OK) != 0)
        throw setting_error("FACETRAGLASS_SHOTS", v, shots_values, "cannot be written to");
    // Kept as typed: a relative path still depends on the current folder when it is used.
    s.shots_folder = path;
}

// The row order decides which of several bad values is reported. The default column is text for
// the help only; the defaults in force are the initialisers of AllSettings, so change both
// together. The three rows marked true are the ones that fill `s.pc`. An array size above the
// number of rows would add entries with a null `parse`.
constexpr std::array<SettingEntry, 11> table{{
    {"FACETRAGLASS_ADAPTER", adapter_values, "`vga`",
     "The emulated PC's display adapter. `ega64` is an EGA with 64 KB (640 x 200); on `cga`, `hercules` and "
     "`egamono` the program refuses to run, as it did on those displays.",
     true, parse_adapter},
    {"FACETRAGLASS_CLOCK", clock_values, "the host's local time",
     "The emulated date and time at power-on. It fixes the random seed and the BIOS clock, so a run is "
     "reproducible.",
     true, parse_clock},
    {"FACETRAGLASS_SPEED", speed_values, "`period`",
     "How fast the emulated PC runs: `period` as a PC of the period, `turbo` as fast as the host goes, a factor "
     "times the period speed (`2` is twice as fast).",
     true, parse_speed},
    {"FACETRAGLASS_VIDEO", video_values, "`auto`",
     "Where the program is shown. `auto`: in the window when a display can be opened, else in the terminal when "
     "standard input and output are terminals, else one line (\"no display and no terminal\") and exit status 2.",
     false, parse_video},
    {"FACETRAGLASS_FULLSCREEN", fullscreen_values, "`0`", "`1` starts the window in desktop fullscreen.", false,
     parse_fullscreen},
    {"FACETRAGLASS_PRESENT", present_values, "`auto`",
     "How the window's picture reaches the screen. `auto`: through the GPU with vsync where the host has a real one "
     "(not a software rasteriser such as llvmpipe, not an xscreensaver window), else through the window surface; "
     "`gpu` forces the GPU path, `surface` the window surface.",
     false, parse_present},
    {"FACETRAGLASS_FPS", fps_values, "`0`",
     "`1` shows the frame rate, pictures the window presents a second, in its bottom-left corner over the "
     "picture; screenshots and recordings leave it out.",
     false, parse_fps},
    {"FACETRAGLASS_COLORS", colours_values, "from `COLORTERM` and `TERM`",
     "The terminal's colours. Unset: `24bit` when `COLORTERM` says `truecolor` or `24bit`, else `256` when `TERM` "
     "says `256color`, else `16`.",
     false, parse_colours},
    {"FACETRAGLASS_TERMINAL_GRAPHICS", graphics_values, "`auto`",
     "How a terminal shows the graphics picture. `auto`: in real pixels where the terminal answers that it "
     "can (kitty's graphics protocol, else sixel), else in half blocks; `sixel` and `kitty` use that protocol "
     "in any terminal that answers at all, `blocks` always half blocks.",
     false, parse_terminal_graphics},
    {"XSCREENSAVER_WINDOW", window_values, "unset",
     "Draw into that window instead of one of the program's own (xscreensaver sets it).", false, parse_adopt_window},
    {"FACETRAGLASS_SHOTS", shots_values, "the current folder",
     "The folder the window saves screenshots (PrintScreen or Ctrl+F5) and recordings (Shift+PrintScreen or "
     "Ctrl+Alt+F5) in.",
     false, parse_shots},
}};

}  // namespace

// The span stays valid for the whole run, as `table` has static storage.
std::span<const SettingEntry> settings_table() { return table; }

ColourTier colour_tier_from_terminal(const char* colorterm, const char* term) {
    // strstr finds the word anywhere in the text and must not be given null, hence the tests
    // before it. COLORTERM wins: "truecolor" with a TERM of "xterm-256color" gives direct24.
    if (colorterm && (std::strstr(colorterm, "truecolor") || std::strstr(colorterm, "24bit")))
        return ColourTier::direct24;
    if (term && std::strstr(term, "256color")) return ColourTier::palette256;
    return ColourTier::ansi16;
}

AllSettings settings_from_environment(const GetEnv& get_env, bool runner_only) {
    AllSettings s;
    // This comes before the loop so that FACETRAGLASS_COLORS, when set, overwrites the guess. With
    // `runner_only` that row is skipped and the guess stays.
    s.colours = colour_tier_from_terminal(get_env("COLORTERM"), get_env("TERM"));
    for (const SettingEntry& e : table) {
        // A skipped setting is not checked either, so a bad FACETRAGLASS_VIDEO does not stop a
        // `runner_only` caller.
        if (runner_only && !e.runner) continue;
        const std::string name(e.name);
        // The null test must precede `*v`.
        if (const char* v = get_env(name.c_str()); v && *v) e.parse(v, s);
    }
    return s;
}

}  // namespace settings
