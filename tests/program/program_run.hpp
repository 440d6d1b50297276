#pragma once
// Runs the program on the headless machine and reads its trace back as calls.
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/headless/headless_run.hpp"

namespace facetest {

// One traced service call: `TIME OPERATION ARG... [= RESULT...]`. Quoted text and
// named values (`ah=2`) are kept as written in `words`; numbers also go to `args`
// and `results`.
struct Call {
    std::int64_t us = 0;
    std::string op;
    std::vector<std::string> words;
    std::vector<long long> args;
    std::vector<long long> results;
    // The line without its time, for comparing whole calls.
    std::string text;
};

std::vector<Call> ParseTrace(const std::string& trace);

struct Run {
    headless::RunOutcome out;
    std::vector<Call> calls;
};

headless::RunOptions Options(pc::Adapter adapter, std::vector<std::string> args, std::string keys, double until_seconds,
                             std::string trace_only = "");

Run RunProgram(const headless::RunOptions& options);

// Calls of one operation.
std::vector<Call> Only(const std::vector<Call>& calls, const std::string& op);

// Index of the first call of `op` at or after `from`; calls.size() when none.
std::size_t Find(const std::vector<Call>& calls, const std::string& op, std::size_t from = 0);

// The picture of a graphics screen, one byte per pixel.
std::vector<std::uint8_t> Picture(const pc::Machine& m);

}  // namespace facetest
