#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "case_name.hpp"

#include "frontends/common/wall_pacer.hpp"

namespace {

constexpr std::int64_t ms = 1'000'000;

TEST(WallPacer, SleepsUntilEmulatedTimeIsDue) {
    frontends::WallPacer p(1000 * ms, 0);
    EXPECT_EQ(p.sleep_needed(1000 * ms, 16 * ms), 16 * ms);
    EXPECT_EQ(p.sleep_needed(1010 * ms, 16 * ms), 6 * ms);
    EXPECT_EQ(p.sleep_needed(1020 * ms, 16 * ms), 0);  // a little late: no sleep, no re-anchor
    EXPECT_EQ(p.wall_due(16 * ms), 1016 * ms);
}

TEST(WallPacer, AStallSlowsEmulatedTimeInsteadOfRacing) {
    frontends::WallPacer p(0, 0, 100 * ms);
    // The host froze for two seconds with the machine at 16 ms.
    EXPECT_EQ(p.sleep_needed(2000 * ms, 16 * ms), 0);
    // From here the next frame is due one frame later in wall time, not at once.
    EXPECT_EQ(p.sleep_needed(2000 * ms, 32 * ms), 16 * ms);
    EXPECT_EQ(p.emu_at(2016 * ms), 32 * ms);
}

// Going on ahead of the wall clock instead of sleeping: only short of the bound,
// never with a frame that shows something new due, and never where the front end
// keeps in step (a bound of 0).
struct RunAheadCase {
    const char* what;
    std::int64_t lead, run_ahead;
    bool change_due, runs_on;
};

void PrintTo(const RunAheadCase& c, std::ostream* os) { *os << c.what; }

class RunsOnAhead : public testing::TestWithParam<RunAheadCase> {};

TEST_P(RunsOnAhead, ChoosesBetweenGoingOnAndSleeping) {
    const RunAheadCase& c = GetParam();
    EXPECT_EQ(c.runs_on, frontends::runs_on_ahead(c.lead, 16 * ms, c.run_ahead, c.change_due));
}

const RunAheadCase run_ahead_cases[] = {
    {"still_picture_in_step", 0, 50 * ms, false, true},
    {"still_picture_a_frame_short_of_the_bound", 34 * ms, 50 * ms, false, true},
    {"still_picture_less_than_a_frame_short", 35 * ms, 50 * ms, false, false},
    {"still_picture_past_the_bound", 60 * ms, 50 * ms, false, false},
    {"new_picture_due_waits_for_its_moment", 1 * ms, 50 * ms, true, false},
    {"in_step_front_end", 1 * ms, 0, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunsOnAhead, testing::ValuesIn(run_ahead_cases), case_name::by(&RunAheadCase::what));

}  // namespace
