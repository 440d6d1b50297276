/*
 * Folds the flat list of calls into nested records in a single pass. A cleardevice opens a
 * pattern, a setcolor opens a group in it, and eight line calls fill one step. Each call is filed
 * under the newest open record, so the order of the trace decides where it belongs.
 */
#include "program/step_reader.hpp"

namespace facetest {

std::vector<PatternRecord> ReadPatterns(const std::vector<Call>& calls) {
    std::vector<PatternRecord> patterns;
    int lines_in_step = 0;
    for (const Call& c : calls) {
        if (c.op == "cleardevice") {
            patterns.emplace_back();
            lines_in_step = 0;
            continue;
        }
        // Calls made before the first cleardevice belong to no pattern and are dropped.
        if (patterns.empty()) continue;
        PatternRecord& p = patterns.back();
        if (c.op == "setrgbpalette" && c.args.size() == 4) {
            p.palette.push_back({c.args[0], c.args[1], c.args[2], c.args[3]});
        } else if (c.op == "rand" && !c.results.empty()) {
            p.draws.push_back(c.results[0]);
        } else if (c.op == "setcolor" && !c.args.empty()) {
            GroupRecord g;
            g.color = static_cast<int>(c.args[0]);
            const std::size_t n = p.draws.size();
            // Copies the last five draws, or fewer if there are not that many: with n = 7 indexes
            // 2 to 6, with n = 3 indexes 0 to 2.
            for (std::size_t k = n >= 5 ? n - 5 : 0; k < n; ++k) g.draws.push_back(p.draws[k]);
            p.groups.push_back(std::move(g));
            lines_in_step = 0;
        } else if (c.op == "line" && c.args.size() == 4 && !p.groups.empty()) {
            GroupRecord& g = p.groups.back();
            if (lines_in_step == 0) g.steps.emplace_back();
            StepRecord& s = g.steps.back();
            s.seg[lines_in_step] = Segment{static_cast<int>(c.args[0]), static_cast<int>(c.args[1]),
                                           static_cast<int>(c.args[2]), static_cast<int>(c.args[3])};
            s.last_line_us = c.us;
            lines_in_step = (lines_in_step + 1) % 8;
        } else if (c.op == "kbhit" && !p.groups.empty() && !p.groups.back().steps.empty()) {
            StepRecord& s = p.groups.back().steps.back();
            // Just the first kbhit after a step counts; -1 means none was seen yet.
            if (s.kbhit_us < 0) s.kbhit_us = c.us;
        }
    }
    return patterns;
}

}  // namespace facetest
