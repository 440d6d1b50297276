// The headless runner's clock: never the wall clock, limits met exactly, and
// keys that cannot pile up in front of the PC.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/program.hpp"
#include "case_name.hpp"
#include "frontends/headless/headless_run.hpp"
#include "platform/machine/machine.hpp"

namespace pc {

// Where GoogleTest looks for how to show a speed, beside the type.
static std::string speed_name(const Speed& s) {
    switch (s.kind) {
    case Speed::Kind::period: return "period";
    case Speed::Kind::turbo: return "turbo";
    case Speed::Kind::factor: {
        std::ostringstream text;
        text << "factor_" << s.factor;
        return text.str();
    }
    }
    return "unknown";
}

static void PrintTo(const Speed& s, std::ostream* os) { *os << speed_name(s); }

}  // namespace pc

namespace {

constexpr std::int64_t second = 1'000'000'000;

headless::RunOptions options(pc::Speed speed, double until, std::string keys = {}) {
    headless::RunOptions o;
    o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    o.settings.speed = speed;
    o.until_seconds = until;
    o.keys = std::move(keys);
    o.args = {"9"};
    return o;
}

pc::Speed factor(double f) { return pc::Speed{pc::Speed::Kind::factor, f}; }
pc::Speed turbo() { return pc::Speed{pc::Speed::Kind::turbo, 1.0}; }

headless::RunOutcome run(const headless::RunOptions& o) { return headless::run_headless(o, facetraglass_main); }

class TimeLimit : public testing::TestWithParam<pc::Speed> {};

TEST_P(TimeLimit, IsReportedAtTheMomentItWasReached) {
    // At 0.001 the adapter detection alone takes 20 emulated seconds: the limit
    // falls inside it and is still met at its own moment.
    const headless::RunOutcome out = run(options(GetParam(), 1.0));
    EXPECT_EQ(out.result.reason, pc::EndReason::time_limit);
    EXPECT_EQ(out.result.time_ns, 1 * second);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimeLimit, testing::Values(pc::Speed{}, factor(0.001), factor(2), turbo()),
                         case_name::by(pc::speed_name));

TEST(RunnerTurbo, CountsWorkAtTheLargestFactorAndNotByTheWallClock) {
    headless::RunOptions t = options(turbo(), 0.5), f = options(factor(pc::Machine::unpaced_turbo_factor), 0.5);
    t.trace = f.trace = true;
    const headless::RunOutcome a = run(t), b = run(f);
    EXPECT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.result.time_ns, second / 2);
}

TEST(RunnerKeys, APasteCannotStallTheProgram) {
    // A hundred thousand keys at once fill the type-ahead buffer and the rest are
    // dropped, as on the PC; ESC half a second later ends the program at once.
    std::string keys;
    for (int i = 0; i < 100'000; ++i) keys += "1:x ";
    keys += "1.5:<esc>";
    const headless::RunOutcome out = run(options(pc::Speed{}, 10.0, keys));
    EXPECT_EQ(out.result.reason, pc::EndReason::exit);
    EXPECT_GE(out.result.time_ns, 1'500'000'000);
    EXPECT_LT(out.result.time_ns, 1'600'000'000);
}

// Records the moments at which its deadlines were served.
struct RecordingHost : pc::Host {
    std::vector<std::int64_t> served;
    void on_start(pc::Machine& m) override { m.set_deadline(1 * second); }
    void on_deadline(pc::Machine& m) override {
        served.push_back(m.now());
        m.set_deadline(m.now() + second);
    }
};

TEST(VirtualClock, ServesEachDeadlineInsideAPieceOfWorkAtItsMoment) {
    pc::Settings s;
    s.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    pc::Machine m(s);
    RecordingHost host;
    m.set_host(&host);
    std::int64_t after = 0;
    m.run(
        [&] {
            pc::current_machine().spend(3 * second + 500);
            after = pc::current_machine().now();
        },
        nullptr);
    EXPECT_EQ(host.served, (std::vector<std::int64_t>{1 * second, 2 * second, 3 * second}));
    EXPECT_EQ(after, 3 * second + 500);
}

TEST(VirtualClock, WorkAlwaysMovesTimeOnAtEverySpeed) {
    pc::Settings s;
    s.speed = factor(1e6);
    pc::Machine m(s);
    m.run([] {
        auto& mach = pc::current_machine();
        const std::int64_t before = mach.now();
        mach.spend(3'000);  // a busy-wait pass: 3 ps at this speed
        EXPECT_EQ(mach.now(), before + 1);
    });
}

}  // namespace
