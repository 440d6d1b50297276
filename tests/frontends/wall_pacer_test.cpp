#include <gtest/gtest.h>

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

}  // namespace
