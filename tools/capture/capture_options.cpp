/*
 * Turns the command line into an Options value and writes the help text, both from one table, so
 * that an entry added there is parsed and documented at once. parse_options starts from the base
 * settings, finds each argument in the table and lets the entry's function check and store the
 * value; a repeated option replaces what it stored before. Only when all arguments are in are the
 * output paths compared with each other. A refusal at any step is a SettingError, which
 * parse_options throws again with a pointer to --help.
 */
#include "capture_options.hpp"

#include <array>
#include <functional>
#include <string_view>

#include "frontends/common/key_script.hpp"
#include "frontends/headless/trace_filter.hpp"
#include "output/output_place.hpp"
#include "platform/machine/trace.hpp"
#include "settings/decimal_order.hpp"
#include "settings/echo_value.hpp"
#include "settings/parse_number.hpp"
#include "settings/pc_settings.hpp"
#include "settings/setting_error.hpp"
#include "settings/settings_text.hpp"

namespace capture {

namespace {

// The range stands here in words, below as the limit and once more in the table's help for
// --until: the three must change together.
constexpr std::string_view until_values = "seconds from 0 to 1000000000, such as 2.5";
constexpr std::string_view max_until_seconds = "1000000000";

constexpr std::string_view fps_values = "a whole number of frames a second from 1 to 50";
constexpr int max_fps = 50;
// A script longer than this belongs in a file: command lines have limits of their own.
constexpr std::size_t max_script_bytes = 128 * 1024;

double parse_seconds(const std::string& v) {
    const auto s = settings::parse_number(v, true);
    if (!s || !settings::decimal_within(v, "0", max_until_seconds))
        throw settings::setting_error("--until", v, until_values);
    return *s;
}

// 1 and 50 pass, 0 and 51 are refused. The range is checked before the cast, so the value fits an
// int.
int parse_fps(const std::string& v) {
    const auto n = settings::parse_number(v, false);
    if (!n || *n < 1 || *n > max_fps) throw settings::setting_error("--fps", v, fps_values);
    return static_cast<int>(*n);
}

// The script itself; a file after @ is read when the run starts.
void set_keys(Options& o, const std::string& v) {
    // Each form clears the other, so the last --keys wins: a script followed by @FILE leaves keys
    // empty and only the path set. A bare @ gives an empty path, which read_key_file refuses.
    if (!v.empty() && v.front() == '@') {
        o.keys.clear();
        o.keys_file = v.substr(1);
        return;
    }
    // Exactly 131072 bytes still pass. The length is checked first, so that an oversized script is
    // not parsed at all.
    if (v.size() > max_script_bytes)
        throw settings::SettingError("--keys: a script of " + std::to_string(v.size()) +
                                     " bytes; the command line takes at most " + std::to_string(max_script_bytes) +
                                     " (128 KiB), a file as --keys @FILE up to 16 MiB");
    frontends::parse_key_script(v);  // a bad script is refused before anything runs
    o.keys = v;
    o.keys_file.reset();
}

// One row of the table. The name includes its dashes. A plain function pointer means the lambdas
// capture nothing: they see only the options and the value, and refuse a bad value by throwing.
struct OptionEntry {
    std::string_view name;
    std::string_view value_name;  // empty: the option takes no value
    std::string_view help;
    void (*apply)(Options& o, const std::string& value);
};

// The help lists the entries in this order. Keep the count exact: a count larger than the list
// still compiles and leaves a blank entry with a null apply, which an empty argument would match
// and call.
const std::array<OptionEntry, 14> options_table{{
    {"--adapter", "ADAPTER", "the display adapter, as FACETRAGLASS_ADAPTER",
     [](Options& o, const std::string& v) { o.settings.adapter = settings::parse_adapter_setting("--adapter", v); }},
    {"--clock", "TIME", "the date and time at power-on, as FACETRAGLASS_CLOCK",
     [](Options& o, const std::string& v) { o.settings.clock = settings::parse_clock_setting("--clock", v); }},
    {"--speed", "SPEED", "how fast the emulated PC runs, as FACETRAGLASS_SPEED",
     [](Options& o, const std::string& v) { o.settings.speed = settings::parse_speed_setting("--speed", v); }},
    {"--until", "SECONDS", "stop after this much emulated time: seconds from 0 to 1000000000 (default 10)",
     [](Options& o, const std::string& v) { o.until_seconds = parse_seconds(v); }},
    {"--keys", "SCRIPT", "keystrokes at emulated times, e.g. \"1.5:p 2:<esc>\"; @FILE reads them from FILE",
     [](Options& o, const std::string& v) { set_keys(o, v); }},
    {"--png", "FILE", "the screen at the end as a monitor shows it, 4:3",
     [](Options& o, const std::string& v) { o.png = v; }},
    {"--dump", "FILE", "raw screen: 4000 bytes of text memory, or one colour number per pixel",
     [](Options& o, const std::string& v) { o.dump = v; }},
    {"--trace", "FILE", "every service call, one line each", [](Options& o, const std::string& v) { o.trace = v; }},
    {"--trace-only", "OP,OP,...", "only these operations in the trace",
     [](Options& o, const std::string& v) {
         // The filter is tried on a throwaway trace, so that a list it refuses stops the command
         // line rather than the run. The run later gets the list as text.
         pc::Trace probe;
         headless::restrict_trace(probe, v);
         o.trace_only = v;
     }},
    {"--gif", "FILE", "the whole run as an animated GIF as a monitor shows it, 4:3",
     [](Options& o, const std::string& v) { o.gif = v; }},
    {"--webp", "FILE", "the same as an animated lossless WebP", [](Options& o, const std::string& v) { o.webp = v; }},
    {"--fps", "N", "animation frames a second of emulated time: 1 to 50 (default 25)",
     [](Options& o, const std::string& v) { o.fps = parse_fps(v); }},
    {"--help", "", "this text", [](Options& o, const std::string&) { o.help = true; }},
    {"--version", "", "the runner's version", [](Options& o, const std::string&) { o.version = true; }},
}};

// Names must match in full, with no abbreviations; -h is the one alias. The pointer is into the
// static table, so it stays valid; null means unknown.
const OptionEntry* find_option(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionEntry& e : options_table)
        if (e.name == name) return &e;
    return nullptr;
}

// Compares each pair once, 10 pairs for 5 outputs, and blames the later of the two in this list,
// whatever their order on the command line: with --dump a --png a, the message names --dump. A new
// output option must be added here too.
void refuse_shared_outputs(const Options& o) {
    const std::array<std::pair<std::string_view, const std::optional<std::string>*>, 5> outputs{
        {{"--png", &o.png}, {"--dump", &o.dump}, {"--trace", &o.trace}, {"--gif", &o.gif}, {"--webp", &o.webp}}};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            const auto& a = *outputs[i].second;
            const auto& b = *outputs[j].second;
            if (a && b && output::land_on_one_file(*a, *b))
                throw settings::setting_error(outputs[j].first, *b, "a file of its own for each output",
                                              "is the file " + std::string(outputs[i].first) + " writes too");
        }
    }
}

}  // namespace

// --help does not end the parsing: a bad option after it is still refused.
Options parse_options(const std::vector<std::string>& args, const pc::Settings& base) {
    Options o;
    o.settings = base;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string name = args[i];
            // Everything after the first -- goes to the program untouched, even words that look
            // like options here.
            if (name == "--") {
                o.program_args.assign(args.begin() + static_cast<long>(i) + 1, args.end());
                break;
            }
            std::optional<std::string> value;
            // Splits at the first = only, so --keys=1:= keeps := in its value as 1:=. An empty
            // value, as in --png=, still counts as given and does not take the next argument.
            if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
            const OptionEntry* e = find_option(name);
            if (!e) throw settings::SettingError("'" + settings::echo_value(args[i]) + "' is not an option");
            if (e->value_name.empty()) {
                // Tests whether there was an =, not what followed it, so --help= is refused as
                // well.
                if (value) throw settings::SettingError(name + " takes no value");
            } else if (!value) {
                if (i + 1 >= args.size()) throw settings::SettingError(name + ": needs a value");
                // The next argument is taken whatever it looks like: --png --dump names a file
                // called --dump.
                value = args[++i];
            }
            e->apply(o, value.value_or(std::string()));
        }
        // Inside the try, so that this refusal also gets the pointer to --help.
        refuse_shared_outputs(o);
    } catch (const settings::SettingError& e) { throw settings::SettingError(std::string(e.what()) + " (see --help)"); }
    return o;
}

std::string usage() {
    std::string out =
        "usage: facetraglass-capture [options] [-- program arguments...]\n"
        "Runs the program on the emulated PC with no window and no terminal, as fast as\n"
        "the host allows, until the time limit or the program's end.\n"
        "\n"
        "Options:\n";
    for (const OptionEntry& e : options_table) {
        std::string left(e.name);
        if (!e.value_name.empty()) left += " " + std::string(e.value_name);
        out += settings::help_item(left, e.help, settings::help_column);
    }
    out += "\nSettings it honours (an option overrides its setting):\n";
    out += settings::settings_help(true);
    return out;
}

}  // namespace capture
