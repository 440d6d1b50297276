#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard/key_input.hpp"
#include "platform/machine/machine.hpp"

namespace headless {

// One item of a key script: a key for the emulated keyboard at a moment of
// emulated time.
struct ScriptedKey {
    std::int64_t time_ns = 0;
    pc::KeyInput input;
};

// "1.5:p 2:<esc> 3.25:<shift+f1>" -> items in time order. Throws settings::SettingError
// with a one-line reason.
std::vector<ScriptedKey> parse_key_script(std::string_view script);

// Drives a machine with no window and no terminal: feeds scripted keys at their
// times and ends the run at the time limit. Never sleeps.
class HeadlessHost : public pc::Host {
public:
    HeadlessHost(std::int64_t until_ns, std::vector<ScriptedKey> keys);
    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;

private:
    void schedule(pc::Machine& m);
    std::int64_t until_ns_;
    std::vector<ScriptedKey> keys_;
    std::size_t next_ = 0;
};

using Program = std::function<void(int argc, char** argv)>;

struct RunOptions {
    pc::Settings settings;
    double until_seconds = 10.0;
    std::string keys;               // key script
    std::vector<std::string> args;  // program arguments, without the program's name
    bool trace = false;             // collect a trace
    std::string trace_only;         // comma-separated operations; empty: all
    std::size_t memory_limit = 0;   // 0: the machine's default
};

struct RunOutcome {
    pc::RunResult result;
    std::string output;                    // what the program wrote to standard output
    std::string trace;                     // trace lines, if asked for
    std::unique_ptr<pc::Machine> machine;  // the machine as the run left it
};

// Limits the trace to a comma-separated list of operation names; throws
// settings::SettingError naming the first unknown one.
void restrict_trace(pc::Trace& trace, const std::string& list);

// Runs `program` headless. Throws settings::SettingError for a bad key script or trace list.
RunOutcome run_headless(const RunOptions& options, const Program& program);

}  // namespace headless
