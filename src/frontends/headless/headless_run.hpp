#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.hpp"

namespace headless {

using Program = std::function<void(int argc, char** argv)>;

struct RunOptions {
    pc::Settings settings;
    double until_seconds = 10.0;
    std::string keys;               // key script
    std::vector<std::string> args;  // program arguments, without the program's name
    bool trace = false;             // collect a trace
    std::string trace_only;         // comma-separated operations; empty: all
    std::size_t memory_limit = 0;   // 0: the machine's default
    // Where the trace goes as it is written; nullptr: kept in RunOutcome::trace.
    std::FILE* trace_file = nullptr;
    // Where what the program wrote to standard output goes at the end, besides
    // RunOutcome::output; nullptr: nowhere.
    std::FILE* output_file = nullptr;
    // The host the machine runs with, given the one that feeds the keys and ends
    // the run (a sampling host around it, for recordings), which lives only as
    // long as the run; empty: that one.
    std::function<pc::Host&(pc::Host& keys)> host;
};

struct RunOutcome {
    pc::RunResult result;
    std::string output;                    // what the program wrote to standard output
    std::string trace;                     // trace lines, if asked for and kept
    std::unique_ptr<pc::Machine> machine;  // the machine as the run left it, its trace closed
};

// Runs `program` headless. Throws settings::SettingError for a bad key script or trace list.
RunOutcome run_headless(const RunOptions& options, const Program& program);

}  // namespace headless
