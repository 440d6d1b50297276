/*
 * Runs small programs, written as lambdas, on an emulated machine and checks its clock, the reason
 * the run ended and the graphics state. Keys, time limit and settings go in through
 * headless::RunOptions; results come back through captured variables and through the returned
 * outcome, whose machine can still be examined after the run. Time is emulated and counted in
 * nanoseconds, so a wait of seconds is exact and does not depend on the speed of the host.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "case_name.hpp"
#include "platform/library/services.hpp"
#include "platform/machine/machine.hpp"
#include "run_on_machine.hpp"

namespace {

// The limit is in emulated seconds. The default of 10 lies beyond the key times used here, so a
// program that misses its key ends with time_limit instead of waiting on.
headless::RunOptions with_keys(const char* keys, double until = 10) {
    headless::RunOptions o;
    o.keys = keys;
    o.until_seconds = until;
    return o;
}

TEST(Machine, GetchWaitsUntilTheKeyArrives) {
    int c = -1;
    std::int64_t at = 0;
    auto out = run_on_machine(
        [&] {
            c = pc::getch();
            at = pc::current_machine().now();
        },
        with_keys("2.5:x"));
    EXPECT_EQ(c, 'x');
    // The key is due at 2.5 s: getch must not return before that, and must return within 0.1 s
    // after it.
    EXPECT_GE(at, 2'500'000'000);
    EXPECT_LT(at, 2'600'000'000);
    EXPECT_EQ(out.result.reason, pc::EndReason::exit);
}

TEST(Machine, KeysAreSeenOnlyFromTheirTimeOn) {
    int before = -1, after = -1;
    run_on_machine(
        [&] {
            before = pc::kbhit();
            auto& m = pc::current_machine();
            // Moves the clock to exactly the time of the key, which must already count as arrived.
            m.advance_to(1'000'000'000);
            after = pc::kbhit();
        },
        with_keys("1:a"));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
}

TEST(Machine, TimeLimitEndsABusyProgram) {
    auto out = run_on_machine(
        [] {
            // The loop has no exit of its own, so the run can end only from within kbhit. The end
            // may overshoot the limit of 1.5 s by less than 1 ms.
            for (;;) pc::kbhit();
        },
        with_keys("", 1.5));
    EXPECT_EQ(out.result.reason, pc::EndReason::time_limit);
    EXPECT_GE(out.result.time_ns, 1'500'000'000);
    EXPECT_LT(out.result.time_ns, 1'501'000'000);
}

TEST(Machine, TimeLimitEndsAProgramWaitingForAKey) {
    auto out = run_on_machine([] { pc::getch(); }, with_keys("", 3));
    EXPECT_EQ(out.result.reason, pc::EndReason::time_limit);
}

class BreakKeys : public testing::TestWithParam<const char*> {};

// In the first combination an ordinary key is already waiting when the break comes, and it must
// not hold the break back.
TEST_P(BreakKeys, EndTheProgramAtTheNextKeyboardPollWithoutLeavingGraphics) {
    bool polled_after = false;
    auto out = run_on_machine(
        [&] {
            int d = 0, m = 0;
            pc::initgraph(&d, &m, "");
            auto& mach = pc::current_machine();
            // Goes past the break at 1 s without reading the keyboard, so the break is already due
            // when kbhit polls.
            mach.advance_to(2'000'000'000);
            pc::kbhit();
            // Reached only if kbhit returns, which it must not do once the break is due.
            polled_after = true;
        },
        with_keys(GetParam()));
    EXPECT_EQ(out.result.reason, pc::EndReason::break_key);
    EXPECT_EQ(out.result.status, 0);
    EXPECT_FALSE(polled_after);
    EXPECT_TRUE(out.machine->in_graphics());
}

INSTANTIATE_TEST_SUITE_P(Combinations, BreakKeys, testing::Values("1:a 1:<ctrl+c>", "1:<ctrl+break>"));

TEST(Machine, BreakAlsoEndsAWaitingGetch) {
    auto out = run_on_machine([] { pc::getch(); }, with_keys("1:<ctrl+c>"));
    EXPECT_EQ(out.result.reason, pc::EndReason::break_key);
}

// With no host set nothing could ever deliver a key, so the wait must fail with an exception that
// leaves run, not hang.
TEST(Machine, WaitingWithNoHostIsAnError) {
    pc::Machine m(pc::Settings{});
    EXPECT_THROW(m.run([] { pc::getch(); }, nullptr), std::logic_error);
}

TEST(Machine, NothingCarriesOverToTheNextMachine) {
    int first = 0, second = 0;
    // Changes the random seed, directvideo and the graphics mode on one machine; the next run must
    // see none of it.
    run_on_machine([&] {
        pc::srand(99);
        pc::directvideo = 1;
        int d = 0, m = 0;
        pc::initgraph(&d, &m, "");
    });
    run_on_machine([&] {
        first = pc::rand();
        second = pc::directvideo;
        pc::setgraphmode(2);  // no driver open on this machine: nothing happens
        EXPECT_FALSE(pc::current_machine().in_graphics());
    });
    // The first number rand gives without a call to srand. A seed of 99 carried over from the
    // first machine would be expected to change it.
    EXPECT_EQ(first, 346);
    EXPECT_EQ(second, 0);
}

// Runs the same 1000 passes at two speeds and compares the clocks: a factor of 2 must halve the
// time exactly.
TEST(Machine, SpeedFactorDividesEmulatedCosts) {
    auto elapsed = [](pc::Speed speed) {
        headless::RunOptions o;
        o.settings.speed = speed;
        std::int64_t t = 0;
        run_on_machine(
            [&] {
                for (int i = 0; i < 1000; ++i) pc::cpu_pass();
                t = pc::current_machine().now();
            },
            o);
        return t;
    };
    const std::int64_t period = elapsed({});
    // Without this, passes that cost nothing would satisfy the next check, since 0 equals 0 / 2.
    EXPECT_GT(period, 0);
    EXPECT_EQ(elapsed({pc::Speed::Kind::factor, 2.0}), period / 2);
}

// With a negative driver the remaining numbers are not compared, so those rows hold zeros.
struct AdapterCase {
    pc::Adapter adapter;
    int driver;  // what initgraph detects
    int lo, hi;
    int width, height;
};

// Serves both the printed value and the test name. Test names in a suite must be unique, so a new
// adapter needs its own case here and must not fall through to "unknown".
const char* adapter_case_name(const AdapterCase& c) {
    switch (c.adapter) {
    case pc::Adapter::vga: return "vga";
    case pc::Adapter::ega: return "ega";
    case pc::Adapter::ega64: return "ega64";
    case pc::Adapter::egamono: return "egamono";
    case pc::Adapter::cga: return "cga";
    case pc::Adapter::hercules: return "hercules";
    }
    return "unknown";
}

void PrintTo(const AdapterCase& c, std::ostream* os) { *os << adapter_case_name(c); }

class Adapters : public testing::TestWithParam<AdapterCase> {};

TEST_P(Adapters, DetectionModeRangeAndModes) {
    const auto& c = GetParam();
    // Driver 0 asks initgraph to detect the adapter; it replaces d with the driver found or with a
    // negative error code.
    int d = 0, mode = -7, lo = 0, hi = 0;
    headless::RunOptions o;
    o.settings.adapter = c.adapter;
    auto out = run_on_machine(
        [&] {
            pc::registerbgidriver(pc::EGAVGA_driver);
            pc::initgraph(&d, &mode, "");
            pc::getmoderange(d, &lo, &hi);
            // Switches to the highest mode of the range, so the width and height in the table
            // belong to mode hi. After a failed detection there is no driver to switch.
            if (d > 0) pc::setgraphmode(hi);
        },
        o);
    EXPECT_EQ(d, c.driver);
    // Without a driver there is no screen size to check, so the test ends here.
    if (c.driver < 0) {
        EXPECT_FALSE(out.machine->in_graphics());
        return;
    }
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
    ASSERT_TRUE(out.machine->in_graphics());
    EXPECT_EQ(out.machine->graphics().width(), c.width);
    EXPECT_EQ(out.machine->graphics().height(), c.height);
}

// An EGA with 64 KB gets driver 4 and modes 0 to 1, and mode 1 is 640 by 350. The mono EGA has
// mode 3 alone, so lo equals hi. CGA and Hercules must fail with -3 when only the EGAVGA driver is
// registered.
INSTANTIATE_TEST_SUITE_P(All, Adapters,
                         testing::Values(AdapterCase{pc::Adapter::vga, 9, 0, 2, 640, 480},
                                         AdapterCase{pc::Adapter::ega, 3, 0, 1, 640, 350},
                                         AdapterCase{pc::Adapter::ega64, 4, 0, 1, 640, 350},
                                         AdapterCase{pc::Adapter::egamono, 5, 3, 3, 640, 350},
                                         AdapterCase{pc::Adapter::cga, -3, 0, 0, 0, 0},
                                         AdapterCase{pc::Adapter::hercules, -3, 0, 0, 0, 0}),
                         case_name::by(adapter_case_name));

TEST(Machine, Ega64LowModeIs640By200AndClosegraphBringsTextBack) {
    bool graphics_before_close = false;
    auto out = run_on_machine(
        [&] {
            int d = 0, m = 0;
            pc::initgraph(&d, &m, "");
            pc::setgraphmode(0);
            // Must be read before closegraph, which leaves graphics. Height 200 tells mode 0 from
            // mode 1, which has 350 lines.
            graphics_before_close = pc::current_machine().graphics().height() == 200;
            pc::closegraph();
        },
        [] {
            headless::RunOptions o;
            o.settings.adapter = pc::Adapter::ega64;
            return o;
        }());
    EXPECT_TRUE(graphics_before_close);
    EXPECT_FALSE(out.machine->in_graphics());
}

}  // namespace
