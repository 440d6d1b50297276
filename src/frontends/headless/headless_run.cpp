/*
 * Runs the program on a fresh machine with scripted keys and an argument list built here, then
 * gathers the result, output and any kept trace.
 */
#include <cmath>
#include <optional>

#include "frontends/headless/headless_host.hpp"
#include "frontends/headless/headless_run.hpp"
#include "frontends/headless/trace_filter.hpp"
#include "platform/machine/memory_stream.hpp"

namespace headless {

RunOutcome run_headless(const RunOptions& o, const Program& program) {
    HeadlessHost keys(std::llround(o.until_seconds * 1e9), frontends::parse_key_script(o.keys));
    RunOutcome out;
    out.machine = std::make_unique<pc::Machine>(o.settings);
    pc::Machine& m = *out.machine;
    if (o.memory_limit) m.set_memory_limit(o.memory_limit);
    std::optional<pc::MemoryStream> kept;
    if (o.trace) {
        std::FILE* f = o.trace_file;
        if (!f) f = kept.emplace().file();
        m.trace().open(f);
        restrict_trace(m.trace(), o.trace_only);
    }
    m.set_host(o.host ? &o.host(keys) : &keys);

    std::vector<std::string> words;
    words.emplace_back("facetraglass");
    words.insert(words.end(), o.args.begin(), o.args.end());
    std::vector<char*> argv;
    // Pointers are taken only once `words` is complete, since its growth could move the strings.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    out.result = m.run([&] { program(static_cast<int>(words.size()), argv.data()); }, o.output_file);
    // The machine outlives this call inside `out`, but `keys` does not, so the host must be
    // detached.
    m.set_host(nullptr);
    m.trace().flush();
    // The trace lets go of the stream before take() closes it.
    m.trace().open(nullptr);
    out.output = m.output();
    if (kept) out.trace = kept->take();
    return out;
}

}  // namespace headless
