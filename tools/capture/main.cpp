// facetraglass-capture: runs the program on the emulated PC with no window and no
// terminal, as fast as the host allows, for tests, benchmarks and recordings.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/program.hpp"
#include "capture_options.hpp"
#include "frontends/common/png_file.hpp"
#include "frontends/common/screen_render.hpp"
#include "frontends/common/settings_table.hpp"
#include "frontends/headless/headless_run.hpp"
#include "platform/machine/machine.hpp"

namespace {
// Paths in error lines are cut much later than setting values: their ends matter.
constexpr std::size_t path_chars = 240;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens an output file before the run, so that a bad path fails at once.
File open_output(const std::string& path, std::string& error) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) error = pc::echo_value(path, path_chars) + ": " + std::strerror(errno);
    return f;
}

bool write_dump(std::FILE* f, const pc::Machine& m) {
    if (m.in_graphics()) {
        const auto& g = m.graphics();
        const std::size_t n = static_cast<std::size_t>(g.width()) * g.height();
        return std::fwrite(g.pixels(), 1, n, f) == n;
    }
    return std::fwrite(m.text().memory(), 1, pc::TextScreen::bytes, f) == pc::TextScreen::bytes;
}

const char* reason_word(pc::EndReason r) {
    switch (r) {
    case pc::EndReason::exit: return "exit";
    case pc::EndReason::break_key: return "break";
    case pc::EndReason::time_limit: return "time limit";
    case pc::EndReason::host_stop: return "stopped";
    }
    return "?";
}
}  // namespace

int main(int argc, char** argv) {
    capture::Options o;
    try {
        const auto base = frontends::settings_from_environment([](const char* n) { return std::getenv(n); }, true);
        o = capture::parse_options(std::vector<std::string>(argv + 1, argv + argc), base.pc);
    } catch (const pc::SettingError& e) {
        std::fprintf(stderr, "facetraglass-capture: %s\n", e.what());
        return 2;
    }
    if (o.help) {
        std::fputs(capture::usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::puts("facetraglass-capture " FACETRAGLASS_VERSION);
        return 0;
    }

    std::string error;
    File trace_file, png_check, dump_file;
    if (o.trace && !(trace_file = open_output(*o.trace, error))) goto fail;
    if (o.png && !(png_check = open_output(*o.png, error))) goto fail;
    if (o.dump && !(dump_file = open_output(*o.dump, error))) goto fail;
    png_check.reset();

    {
        pc::Machine m(o.settings);
        headless::HeadlessHost host(std::llround(o.until_seconds * 1e9), headless::parse_key_script(o.keys));
        m.set_host(&host);
        if (trace_file) {
            m.trace().open(trace_file.get());
            if (o.trace_only) headless::restrict_trace(m.trace(), *o.trace_only);
        }
        std::vector<std::string> words{"facetraglass"};
        words.insert(words.end(), o.program_args.begin(), o.program_args.end());
        std::vector<char*> args;
        for (auto& w : words) args.push_back(w.data());
        args.push_back(nullptr);

        const pc::RunResult r = m.run([&] { facetraglass_main(static_cast<int>(words.size()), args.data()); }, stdout);
        m.set_host(nullptr);
        m.trace().flush();

        if (o.png) {
            frontends::Frame native, shown;
            const auto frame = static_cast<std::uint64_t>(r.time_ns / m.frame_period_ns());
            frontends::render_screen(m, frame, native);
            frontends::stretch_to_4_3(native, shown);
            if (!frontends::write_png(*o.png, shown, error)) goto fail;
        }
        if (dump_file && (!write_dump(dump_file.get(), m) || std::fflush(dump_file.get()) != 0)) {
            error = pc::echo_value(*o.dump, path_chars) + ": " + std::strerror(errno);
            goto fail;
        }
        if (r.reason == pc::EndReason::exit)
            std::fprintf(stderr, "ended: exit %d at %.6f\n", r.status, static_cast<double>(r.time_ns) / 1e9);
        else
            std::fprintf(stderr, "ended: %s at %.6f\n", reason_word(r.reason), static_cast<double>(r.time_ns) / 1e9);
        return r.reason == pc::EndReason::exit ? r.status : 0;
    }

fail:
    std::fprintf(stderr, "facetraglass-capture: %s\n", error.c_str());
    return 1;
}
