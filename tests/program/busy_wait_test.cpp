// The delay loop's passes run side by side on the host; what they leave must be
// what the passes one after another leave: the same sum, counter and time.
#include <gtest/gtest.h>

#include <cstdint>

#include "pattern/busy_wait.hpp"
#include "platform/machine/machine.hpp"

namespace {

// One pass after another: pass i adds i * dely formed in 16 bits, then takes dely away.
std::int32_t SumPassByPass(std::int32_t dummy, std::int16_t dely) {
    std::uint32_t sum = static_cast<std::uint32_t>(dummy);
    for (std::int16_t i = 1; i < dely; ++i) {
        sum += static_cast<std::uint32_t>(static_cast<std::int16_t>(i * dely));
        sum -= static_cast<std::uint32_t>(static_cast<std::int32_t>(dely));
    }
    return static_cast<std::int32_t>(sum);
}

struct Case {
    std::int16_t dely;
    std::int32_t dummy;  // before
};

void PrintTo(const Case& c, std::ostream* os) { *os << "dely " << c.dely << ", dummy " << c.dummy; }

class BusyWaitPasses : public ::testing::TestWithParam<Case> {};

TEST_P(BusyWaitPasses, LeaveWhatPassesOneAfterAnotherLeave) {
    const Case c = GetParam();
    ProgramState st;
    st.dely = c.dely;
    st.dummy = c.dummy;
    pc::Machine m(pc::Settings{});
    std::int64_t after = -1;
    m.run(
        [&] {
            BusyWait(st);
            after = pc::current_machine().now();
        },
        nullptr);
    EXPECT_EQ(SumPassByPass(c.dummy, c.dely), st.dummy);
    const int passes = c.dely > 1 ? c.dely - 1 : 0;
    EXPECT_EQ(static_cast<std::int64_t>(passes) * m.costs().busy_pass, after);
    if (c.dely != 0) { EXPECT_EQ(c.dely > 1 ? c.dely : 1, st.i); }
}

// The speed digits' counts, counts around the eight passes done side by side
// (fewer than a lane's width, a whole number of them and one over), sums that
// wrap, and products that wrap in 16 bits.
INSTANTIATE_TEST_SUITE_P(Table, BusyWaitPasses,
                         ::testing::Values(Case{0, 7}, Case{1, 7}, Case{2, 0}, Case{8, 0}, Case{9, 0}, Case{10, 3},
                                           Case{16, 0}, Case{17, -1}, Case{1000, 0}, Case{2000, 123456}, Case{4001, 0},
                                           Case{5000, INT32_MAX}, Case{9000, INT32_MIN}, Case{9000, 0},
                                           Case{32767, -77}),
                         [](const auto& info) {
                             return "dely" + std::to_string(info.param.dely) + "_" + std::to_string(info.index);
                         });

}  // namespace
