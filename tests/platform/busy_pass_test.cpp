// Passes of a delay loop go on the clock later than they run, in one go. Whatever a
// host sees of them must be what it saw when every pass was spent on its own: the
// same deadlines served at the same moments, the same end and the same trace.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "case_name.hpp"
#include "platform/library/services.hpp"
#include "platform/machine/machine.hpp"
#include "platform/machine/memory_stream.hpp"

namespace {

// Serves a fixed list of deadlines, noting the clock at each call; a deadline may
// be asked for again (the host sets nothing later), and a stop time ends the run.
class ListHost : public pc::Host {
public:
    ListHost(std::vector<std::int64_t> deadlines, std::int64_t stop_at)
        : deadlines_(std::move(deadlines)), stop_at_(stop_at) {}
    void on_start(pc::Machine& m) override { next(m); }
    void on_deadline(pc::Machine& m) override {
        served.push_back(m.now());
        if (stop_at_ >= 0 && m.now() >= stop_at_) m.stop(pc::EndReason::time_limit, 0);
        next(m);
    }
    std::vector<std::int64_t> served;

private:
    void next(pc::Machine& m) {
        m.set_deadline(next_ < deadlines_.size() ? deadlines_[next_] : INT64_MAX);
        ++next_;
    }
    std::vector<std::int64_t> deadlines_;
    std::int64_t stop_at_;
    std::size_t next_ = 0;
};

struct Outcome {
    std::vector<std::int64_t> served;
    pc::RunResult result;
    std::string trace;
};

struct Case {
    const char* name;
    pc::Speed speed;
    std::vector<int> bursts;  // passes, with a key poll after each burst but the last
    std::vector<std::int64_t> deadlines;
    std::int64_t stop_at;  // -1: never
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The case's program, each burst of passes made by `burst`.
Outcome run(const Case& c, void (*burst)(int passes)) {
    pc::Settings settings;
    settings.speed = c.speed;
    settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    pc::Machine m(settings);
    ListHost host(c.deadlines, c.stop_at);
    m.set_host(&host);
    pc::MemoryStream trace;
    // A trace that went nowhere would make every comparison of traces pass.
    if (!trace.file()) throw std::runtime_error("no memory stream for the trace");
    m.trace().open(trace.file());
    Outcome out;
    out.result = m.run(
        [&] {
            for (std::size_t b = 0; b < c.bursts.size(); ++b) {
                burst(c.bursts[b]);
                if (b + 1 < c.bursts.size()) pc::kbhit();
            }
        },
        nullptr);
    m.trace().open(nullptr);
    out.trace = trace.take();
    out.served = host.served;
    return out;
}

void spent_one_by_one(int passes) {
    pc::Machine& m = pc::current_machine();
    for (int i = 0; i < passes; ++i) m.spend(m.costs().busy_pass);
}
void counted_one_by_one(int passes) {
    for (int i = 0; i < passes; ++i) pc::cpu_pass();
}
void counted_at_once(int passes) { pc::cpu_passes(passes); }

const pc::Speed period{};
const pc::Speed twice{pc::Speed::Kind::factor, 2.0};
const pc::Speed odd_factor{pc::Speed::Kind::factor, 3.7};

const Case cases[] = {
    {"no deadline among the passes", period, {1000, 10}, {10'000'000}, -1},
    {"deadlines inside a burst", period, {9000, 9000}, {1'000'000, 1'000'001, 13'999'999, 20'000'000}, -1},
    {"deadline on a pass's end", period, {100}, {30'000, 60'000}, -1},
    {"deadline already due at the first pass", period, {5, 5}, {0}, -1},
    {"host that sets nothing later is asked at every pass", period, {20}, {9'000, 9'000, 9'000, 40'000}, -1},
    {"run ends inside a burst", period, {9000, 9000}, {5'000'000, 20'000'000}, 20'000'000},
    {"run ends in the passes after the last service", period, {10, 9000}, {1'000'000}, 1'000'000},
    {"passes at twice the speed", twice, {9000, 9000}, {3'000'001, 9'000'000}, 9'000'000},
    {"passes at an odd speed factor", odd_factor, {9000, 9000, 9000}, {7'777'777, 11'000'000, 14'500'000}, -1},
};

class BusyPasses : public ::testing::TestWithParam<Case> {};

TEST_P(BusyPasses, LookToHostAndTraceAsPassesSpentOneByOne) {
    const Case& c = GetParam();
    const Outcome want = run(c, spent_one_by_one);
    for (auto* counted : {counted_one_by_one, counted_at_once}) {
        const Outcome got = run(c, counted);
        EXPECT_EQ(want.served, got.served);
        EXPECT_EQ(want.result.reason, got.result.reason);
        EXPECT_EQ(want.result.time_ns, got.result.time_ns);
        EXPECT_EQ(want.trace, got.trace);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BusyPasses, ::testing::ValuesIn(cases), case_name::by(&Case::name));

TEST(BusyPasses, CostTheirTimeEvenWithNoHost) {
    pc::Machine m(pc::Settings{});
    std::int64_t after = 0;
    m.run(
        [&] {
            for (int i = 0; i < 1000; ++i) pc::cpu_pass();
            after = pc::current_machine().now();
        },
        nullptr);
    EXPECT_EQ(1000 * m.costs().busy_pass, after);
}

TEST(BusyPasses, BelongOnlyToTheMachineTheyRanOn) {
    pc::Machine first(pc::Settings{});
    first.run([] { pc::cpu_pass(); }, nullptr);
    pc::Machine second(pc::Settings{});
    std::int64_t at_start = -1;
    second.run([&] { at_start = pc::current_machine().now(); }, nullptr);
    EXPECT_EQ(0, at_start);
    EXPECT_EQ(first.costs().busy_pass, first.now());
}

}  // namespace
