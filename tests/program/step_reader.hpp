#pragma once
// Reads a keyless run's trace back into patterns, stroke groups and steps.
#include <array>
#include <cstdint>
#include <vector>

#include "program/program_run.hpp"

namespace facetest {

struct Segment {
    int x1, y1, x2, y2;
    friend bool operator==(const Segment&, const Segment&) = default;
};

struct StepRecord {
    std::array<Segment, 8> seg{};
    std::int64_t last_line_us = 0;
    std::int64_t kbhit_us = -1;
};

struct GroupRecord {
    int color = -1;                // setcolor's argument
    std::vector<long long> draws;  // the five draws before setcolor
    std::vector<StepRecord> steps;
};

struct PatternRecord {
    std::vector<std::array<long long, 4>> palette;  // setrgbpalette register, r, g, b
    std::vector<long long> draws;                   // every rand result, in order
    std::vector<GroupRecord> groups;
};

// Needs the operations cleardevice, setrgbpalette, rand, setcolor, line and kbhit.
// Every pattern but the last ran to its end.
std::vector<PatternRecord> ReadPatterns(const std::vector<Call>& calls);

}  // namespace facetest
