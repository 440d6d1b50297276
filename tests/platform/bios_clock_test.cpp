/*
 * Checks the BIOS services against the emulated clock and screen. Tick conversion is tested by
 * itself; the other tests run a small program on a machine that calls int86, with time moved by
 * advance_to rather than by waiting, so the expected counts are fixed.
 */
#include <gtest/gtest.h>

#include "platform/clock/clock.hpp"
#include "platform/library/services.hpp"
#include "run_on_machine.hpp"

namespace {

struct Reading {
    std::uint32_t ticks;
    int al;
};

// Function 0 returns the count with its high word in CX and its low word in DX. AL says whether
// midnight has passed since the last read, and reading clears it.
Reading read_ticks() {
    pc::REGS r{};
    r.h.ah = 0;
    pc::int86(0x1A, &r, &r);
    return {static_cast<std::uint32_t>(r.x.cx) << 16 | r.x.dx, r.h.al};
}

// Reads the tick count at power-on and after `wait` of idle time.
std::pair<Reading, Reading> readings(pc::CivilTime at, std::int64_t wait_ns) {
    Reading a{}, b{};
    headless::RunOptions o;
    o.settings.clock = at;
    o.until_seconds = 1e6;
    run_on_machine(
        [&] {
            a = read_ticks();
            pc::current_machine().advance_to(pc::current_machine().now() + wait_ns);
            b = read_ticks();
        },
        o);
    return {a, b};
}

TEST(BiosClock, TickArithmeticIsExact) {
    EXPECT_EQ(pc::bios_clock::ticks_in(0), 0);
    EXPECT_EQ(pc::bios_clock::ticks_in(1'000'000'000), 18);  // 18.2065 a second
    EXPECT_EQ(pc::bios_clock::ticks_in(100'000'000'000), 1820);
    EXPECT_EQ(pc::bios_clock::ticks_in(86'400'000'000'000), 1573042);
    // ns_of_tick gives the first nanosecond of a tick: one nanosecond earlier, the count must
    // still be n - 1.
    for (std::int64_t n : {1, 2, 162, 1573040}) {
        EXPECT_EQ(pc::bios_clock::ticks_in(pc::bios_clock::ns_of_tick(n)), n);
        EXPECT_EQ(pc::bios_clock::ticks_in(pc::bios_clock::ns_of_tick(n) - 1), n - 1);
    }
}

TEST(BiosClock, CountsTicksSinceMidnightOfTheEmulatedClock) {
    const auto [noon, later] = readings({1991, 5, 17, 12, 0, 0}, 10'000'000'000);
    EXPECT_EQ(noon.ticks, 786521u);  // 43,200 s x 18.2065
    EXPECT_EQ(later.ticks - noon.ticks, 182u);
    EXPECT_EQ(noon.al, 0);
}

TEST(BiosClock, WrapsAtMidnightAndRaisesTheFlagOnce) {
    Reading before{}, after{}, again{};
    headless::RunOptions o;
    o.settings.clock = pc::CivilTime{1991, 5, 17, 23, 59, 59};
    o.until_seconds = 1e6;
    run_on_machine(
        [&] {
            before = read_ticks();
            auto& m = pc::current_machine();
            // From 23:59:59 this reaches 00:00:01, so the count restarts and about 18 ticks have
            // passed since midnight.
            m.advance_to(m.now() + 2'000'000'000);
            after = read_ticks();
            again = read_ticks();
        },
        o);
    EXPECT_GT(before.ticks, 1573000u);
    EXPECT_LT(before.ticks, 1573040u);
    EXPECT_LT(after.ticks, 30u);
    EXPECT_EQ(after.al, 1);
    EXPECT_EQ(again.al, 0);
}

TEST(BiosClock, CursorServiceMovesTheCursorOfPageZero) {
    headless::RunOutcome out = run_on_machine([] {
        pc::REGS r{};
        r.h.ah = 2;
        r.h.bh = 0;
        // DH carries the row and DL the column.
        r.h.dh = 7;
        r.h.dl = 33;
        pc::int86(0x10, &r, &r);
    });
    EXPECT_EQ(out.machine->text().cursor_row, 7);
    EXPECT_EQ(out.machine->text().cursor_col, 33);
}

}  // namespace
