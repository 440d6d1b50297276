#include "capture_options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "frontends/headless/headless_run.hpp"
#include "platform/machine/trace.hpp"

namespace capture {

const char* const usage =
    "usage: facetraglass-capture [options] [-- program arguments...]\n"
    "  --adapter vga|ega|ega64|cga|hercules|egamono   display adapter (default vga)\n"
    "  --clock YYYY-MM-DDTHH:MM:SS        date and time at power-on (default: now)\n"
    "  --speed period|turbo|FACTOR        emulated speed (default period)\n"
    "  --until SECONDS                    stop after this much emulated time (default 10)\n"
    "  --keys SCRIPT                      keys at emulated times, e.g. \"1.5:p 2:<esc>\"\n"
    "  --png FILE                         the screen at the end as a monitor shows it\n"
    "  --dump FILE                        raw screen memory at the end\n"
    "  --trace FILE                       every service call, one line each\n"
    "  --trace-only OP,OP,...             only these operations in the trace\n";

namespace {
[[noreturn]] void bad(const std::string& why) { throw pc::SettingError(why); }

double parse_seconds(const std::string& v) {
    char* end = nullptr;
    errno = 0;
    const double s = std::strtod(v.c_str(), &end);
    if (v.empty() || end != v.c_str() + v.size() || errno != 0 || !std::isfinite(s) || s < 0 || s > 1e9)
        bad("--until: '" + v + "' is not a number of seconds (0 or more)");
    return s;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args, const pc::Settings& base) {
    Options o;
    o.settings = base;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i];
        if (opt == "--") {
            o.program_args.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        if (opt == "-h" || opt == "--help") {
            o.help = true;
            continue;
        }
        std::optional<std::string> value;
        if (const auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
        }
        auto take = [&]() -> std::string {
            if (value) return *value;
            if (i + 1 >= args.size()) bad(opt + ": needs a value");
            return args[++i];
        };
        if (opt == "--adapter")
            o.settings.adapter = pc::parse_adapter_setting("--adapter", take());
        else if (opt == "--clock")
            o.settings.clock = pc::parse_clock_setting("--clock", take());
        else if (opt == "--speed")
            o.settings.speed = pc::parse_speed_setting("--speed", take());
        else if (opt == "--until")
            o.until_seconds = parse_seconds(take());
        else if (opt == "--keys") {
            o.keys = take();
            headless::parse_key_script(o.keys);  // reject a bad script before anything runs
        } else if (opt == "--png")
            o.png = take();
        else if (opt == "--dump")
            o.dump = take();
        else if (opt == "--trace")
            o.trace = take();
        else if (opt == "--trace-only") {
            o.trace_only = take();
            pc::Trace probe;
            headless::restrict_trace(probe, *o.trace_only);
        } else
            bad("'" + args[i] + "' is not an option (see --help)");
    }
    return o;
}

}  // namespace capture
