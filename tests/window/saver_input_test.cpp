// A screensaver's run ends once the pointer has really moved, not on the motion
// that tells the new window where the pointer is, nor on a pixel or two of jitter.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "case_name.hpp"
#include "frontends/window/saver_input.hpp"

namespace {

struct MoveCase {
    const char* name;
    std::vector<std::pair<int, int>> moves;  // the pointer's places, in order
    int ends_at;                             // the index of the move that ends the run; -1: none does
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SaverMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SaverMoves, EndOnTheFirstMoveBeyondTheSlack) {
    const MoveCase& c = GetParam();
    window::SaverInput input;
    int ended = -1;
    for (int i = 0; i < static_cast<int>(c.moves.size()) && ended < 0; ++i)
        if (input.ends_at(c.moves[i].first, c.moves[i].second)) ended = i;
    EXPECT_EQ(ended, c.ends_at);
}

constexpr int s = window::SaverInput::slack;

INSTANTIATE_TEST_SUITE_P(
    Pointer, SaverMoves,
    ::testing::Values(
        MoveCase{"first_place_far_from_the_origin", {{900, 700}}, -1},
        MoveCase{"jitter_within_the_slack", {{100, 100}, {100 + s, 100}, {100 - s, 100 + s}, {100, 100 - s}}, -1},
        MoveCase{"just_beyond_across", {{100, 100}, {100 + s + 1, 100}}, 1},
        MoveCase{"just_beyond_up", {{100, 100}, {100, 100 - s - 1}}, 1},
        MoveCase{"slow_drift_from_the_first_place", {{10, 10}, {12, 10}, {14, 10}, {16, 10}}, 3},
        MoveCase{"back_and_forth_counts_from_the_first", {{50, 50}, {54, 50}, {46, 50}, {45, 50}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
