// facetraglass-capture: runs the program on the emulated PC with no window and no
// terminal, as fast as the host allows, for tests, benchmarks and recordings.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/program.hpp"
#include "capture_options.hpp"
#include "frontends/headless/headless_run.hpp"
#include "key_file.hpp"
#include "memory_tuning.hpp"
#include "platform/machine/machine.hpp"
#include "run_outputs.hpp"
#include "settings/setting_error.hpp"
#include "settings/settings_table.hpp"
#include "signal_cleanup.hpp"

namespace {

// There is no default case, so that compilers can warn when a new reason has no word; the last
// return covers values outside the enum.
const char* reason_word(pc::EndReason r) {
    switch (r) {
    case pc::EndReason::exit: return "exit";
    case pc::EndReason::break_key: return "break";
    case pc::EndReason::time_limit: return "time limit";
    case pc::EndReason::host_stop: return "stopped";
    }
    return "?";
}

// Messages go to stderr because stdout carries the program's own output.
void say(const std::string& line) { std::fprintf(stderr, "facetraglass-capture: %s\n", line.c_str()); }

}  // namespace

// Exit status: 2 for a refused setting, 1 for a file that fails, otherwise the program's own
// status, or 0 when something else ended the run. A program may itself exit with 1 or 2; the
// "ended:" line shows that it ran.
int main(int argc, char** argv) {
    capture::Options o;
    try {
        const auto base = settings::settings_from_environment([](const char* n) { return std::getenv(n); }, true);
        o = capture::parse_options(std::vector<std::string>(argv + 1, argv + argc), base.pc);
        // Skipped for --help and --version, which must work even when the file cannot be read.
        if (o.keys_file && !o.help && !o.version) o.keys = capture::read_key_file(*o.keys_file);
    } catch (const settings::SettingError& e) {
        say(e.what());
        return 2;
    } catch (const capture::ReadError& e) {
        say(e.what());
        return 1;
    }
    if (o.help) {
        std::fputs(capture::usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::puts("facetraglass-capture " FACETRAGLASS_VERSION);
        return 0;
    }

    // Done before outputs.open, which sets up the work queue for the recordings.
    capture::keep_frame_buffers_in_heap();

    capture::clean_up_on_signals();
    capture::RunOutputs outputs;
    std::string error;
    if (!outputs.open(o, error)) {
        say(error);
        return 1;
    }
    for (const std::string& w : outputs.warnings()) say(w);

    headless::RunOptions run;
    run.settings = o.settings;
    run.until_seconds = o.until_seconds;
    run.keys = o.keys;
    run.args = o.program_args;
    run.trace_file = outputs.trace();
    run.trace = run.trace_file != nullptr;
    run.trace_only = o.trace_only.value_or("");
    run.output_file = stdout;
    // Lets the outputs put their sampling host in front of the run's own. The capture is by
    // reference, so outputs must outlive the run.
    run.host = [&](pc::Host& keys) -> pc::Host& { return outputs.host(keys); };
    const headless::RunOutcome out = headless::run_headless(run, facetraglass_main);
    const pc::RunResult& r = out.result;

    // The screen files are drawn from the machine's final state, so out must still be alive here.
    std::vector<std::string> errors = outputs.finish(*out.machine, r);
    // Buffered output may fail only when flushed, for instance on a full disk. EIO stands in when
    // errno holds no reason.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        errors.push_back(std::string("standard output: ") + std::strerror(errno ? errno : EIO));
    if (r.reason == pc::EndReason::exit)
        std::fprintf(stderr, "ended: exit %d at %.6f\n", r.status, static_cast<double>(r.time_ns) / 1e9);
    else
        std::fprintf(stderr, "ended: %s at %.6f\n", reason_word(r.reason), static_cast<double>(r.time_ns) / 1e9);
    for (const std::string& e : errors) say(e);
    // A failed output outranks the program's status: even an exit of 0 becomes 1.
    if (!errors.empty()) return 1;
    return r.reason == pc::EndReason::exit ? r.status : 0;
}
