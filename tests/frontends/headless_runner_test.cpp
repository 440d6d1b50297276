// The headless runner's clock: never the wall clock, limits met exactly, and
// keys that cannot pile up in front of the PC.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "app/program.hpp"
#include "case_name.hpp"
#include "frontends/headless/headless_run.hpp"
#include "platform/library/runtime.hpp"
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

// What a stdio stream was given, read back from the start.
std::string contents(std::FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    return s;
}

TEST(RunnerOutputs, ATraceGoesToTheFileGivenAsItWouldBeKept) {
    // The runner writes its trace to the file it opened; the tests keep theirs.
    for (const std::string only : {"", "kbhit,getch"}) {
        headless::RunOptions kept = options(pc::Speed{}, 3.0, "1:x 2:<esc>");
        kept.trace = true;
        kept.trace_only = only;
        headless::RunOptions given = kept;
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        given.trace_file = f;
        const headless::RunOutcome a = run(kept), b = run(given);
        EXPECT_FALSE(a.trace.empty()) << only;
        EXPECT_EQ(contents(f), a.trace) << only;
        EXPECT_EQ(b.trace, "") << only;
        std::fclose(f);
    }
}

TEST(RunnerOutputs, WhatTheProgramPrintedGoesToTheFileGivenAtTheEnd) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    headless::RunOptions o;
    o.output_file = f;
    long written_during = -1;
    const headless::RunOutcome out = headless::run_headless(o, [&](int, char**) {
        pc::printf("Bad argument\n");
        written_during = std::ftell(f);
        pc::exit(1);
    });
    EXPECT_EQ(written_during, 0);
    EXPECT_EQ(contents(f), "Bad argument\n");
    EXPECT_EQ(out.output, "Bad argument\n");
    EXPECT_EQ(out.result.status, 1);
    std::fclose(f);
}

// Stands between the machine and the host that feeds the keys, as the recording's
// sampling host does, counting what it passes on.
struct AroundHost : pc::Host {
    explicit AroundHost(pc::Host& inner) : inner(inner) {}
    void on_start(pc::Machine& m) override { inner.on_start(m); }
    void on_deadline(pc::Machine& m) override {
        ++deadlines;
        inner.on_deadline(m);
    }
    pc::Host& inner;
    int deadlines = 0;
};

TEST(RunnerHost, TheHostGivenRunsAroundTheOneThatFeedsTheKeys) {
    headless::RunOptions o = options(pc::Speed{}, 10.0, "3:<esc>");
    std::optional<AroundHost> around;
    int asked = 0;
    o.host = [&](pc::Host& keys) -> pc::Host& {
        ++asked;
        return around.emplace(keys);
    };
    const headless::RunOutcome out = run(o);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(around);
    EXPECT_GT(around->deadlines, 0);
    // The keys still came: ESC at 3 s ended the program before the limit.
    EXPECT_EQ(out.result.reason, pc::EndReason::exit);
    EXPECT_GE(out.result.time_ns, 3 * second);
    EXPECT_LT(out.result.time_ns, 4 * second);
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
