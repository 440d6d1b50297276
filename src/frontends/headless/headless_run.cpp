#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frontends/headless/headless_host.hpp"
#include "frontends/headless/headless_run.hpp"
#include "frontends/headless/trace_filter.hpp"

namespace headless {

namespace {
// Trace text collected in memory.
struct MemoryFile {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* f = nullptr;
    MemoryFile() { f = open_memstream(&data, &size); }
    ~MemoryFile() {
        if (f) std::fclose(f);
        std::free(data);
    }
    std::string take() {
        std::fclose(f);
        f = nullptr;
        return std::string(data ? data : "", size);
    }
};

}  // namespace

RunOutcome run_headless(const RunOptions& o, const Program& program) {
    HeadlessHost host(std::llround(o.until_seconds * 1e9), frontends::parse_key_script(o.keys));
    RunOutcome out;
    out.machine = std::make_unique<pc::Machine>(o.settings);
    pc::Machine& m = *out.machine;
    if (o.memory_limit) m.set_memory_limit(o.memory_limit);
    MemoryFile trace_file;
    if (o.trace) {
        m.trace().open(trace_file.f);
        restrict_trace(m.trace(), o.trace_only);
    }
    m.set_host(&host);

    std::vector<std::string> words;
    words.emplace_back("facetraglass");
    words.insert(words.end(), o.args.begin(), o.args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    out.result = m.run([&] { program(static_cast<int>(words.size()), argv.data()); }, nullptr);
    m.set_host(nullptr);
    m.trace().open(nullptr);
    out.output = m.output();
    if (o.trace) out.trace = trace_file.take();
    return out;
}

}  // namespace headless
