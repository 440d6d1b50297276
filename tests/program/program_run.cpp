/*
 * Turns a run of the emulated program into data that tests can query. Options fills in the
 * settings, RunProgram hands them to the headless runner, and ParseTrace splits the trace text it
 * leaves into one Call per line. Only and Find then search those calls by operation name, while
 * Picture reads pixels from a machine directly, without going through the trace.
 */
#include "program/program_run.hpp"

#include <cstdlib>
#include <sstream>

#include "app/program.hpp"

namespace facetest {

namespace {

// Splits on blanks, keeping a quoted string (with its escapes) as one word.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t k = 0;
    while (k < line.size()) {
        if (line[k] == ' ') {
            ++k;
            continue;
        }
        std::size_t end = k;
        if (line[k] == '"') {
            // A backslash skips two characters, so an escaped quote does not end the word. With an
            // unclosed quote, end passes the line's length; substr then clamps the piece and the
            // outer loop stops.
            ++end;
            while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
            ++end;
        } else {
            while (end < line.size() && line[end] != ' ') ++end;
        }
        words.push_back(line.substr(k, end - k));
        k = end;
    }
    return words;
}

// The whole word must be a number: "12" gives 12, while "12a" and an empty word are refused.
bool Number(const std::string& w, long long& v) {
    if (w.empty()) return false;
    char* end = nullptr;
    v = std::strtoll(w.c_str(), &end, 10);
    return end && *end == 0;
}

}  // namespace

std::vector<Call> ParseTrace(const std::string& trace) {
    std::vector<Call> calls;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> w = Words(line);
        // A line needs at least a time and an operation; blank or shorter ones are dropped.
        if (w.size() < 2) continue;
        Call c;
        c.us = std::strtoll(w[0].c_str(), nullptr, 10);
        c.op = w[1];
        c.text = line.substr(line.find(' ') + 1);
        bool result = false;
        for (std::size_t k = 2; k < w.size(); ++k) {
            if (w[k] == "=") {
                result = true;
                continue;
            }
            c.words.push_back(w[k]);
            long long v;
            std::string num = w[k];
            // For a named value only the part after the equals sign is tried as a number, so
            // `ah=2` adds 2. Quoted text fails in Number because of its closing quote and stays in
            // words alone.
            const std::size_t eq = num.find('=');
            if (eq != std::string::npos) num = num.substr(eq + 1);
            if (Number(num, v)) (result ? c.results : c.args).push_back(v);
        }
        calls.push_back(std::move(c));
    }
    return calls;
}

headless::RunOptions Options(pc::Adapter adapter, std::vector<std::string> args, std::string keys, double until_seconds,
                             std::string trace_only) {
    headless::RunOptions o;
    o.settings.adapter = adapter;
    o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    o.until_seconds = until_seconds;
    o.keys = std::move(keys);
    o.args = std::move(args);
    o.trace = true;
    o.trace_only = std::move(trace_only);
    return o;
}

Run RunProgram(const headless::RunOptions& options) {
    Run r{headless::run_headless(options, [](int c, char** v) { facetraglass_main(c, v); }), {}};
    r.calls = ParseTrace(r.out.trace);
    return r;
}

std::vector<Call> Only(const std::vector<Call>& calls, const std::string& op) {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

// A from at or past the end gives calls.size() too, so a search can go on from the last hit plus
// one.
std::size_t Find(const std::vector<Call>& calls, const std::string& op, std::size_t from) {
    for (std::size_t k = from; k < calls.size(); ++k)
        if (calls[k].op == op) return k;
    return calls.size();
}

// The pixels are copied, so the result does not change when the machine draws again.
std::vector<std::uint8_t> Picture(const pc::Machine& m) {
    const pc::GraphicsAdapter& g = m.graphics();
    return std::vector<std::uint8_t>(g.pixels(), g.pixels() + static_cast<std::size_t>(g.width()) * g.height());
}

}  // namespace facetest
