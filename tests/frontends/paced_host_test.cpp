// The paced host on a clock of the test's own: pacing, frames, idle waits and
// stop checks, whatever the front end.
#include "frontends/common/paced_host.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/library/services.hpp"
#include "platform/machine/machine.hpp"

namespace {

constexpr std::int64_t ms = 1'000'000;

// A front end whose waits pass on the test's wall clock at once, with keys
// arriving at wall times of the test's choosing.
struct FakeIo : frontends::HostIo {
    std::int64_t wall = 0;
    std::vector<std::pair<std::int64_t, pc::KeyInput>> keys;  // wall time, key
    std::vector<std::uint64_t> frames;
    std::vector<std::int64_t> frame_times;
    int waits = 0;
    int sleeps = 0;  // waits that let wall time pass
    bool began = false, ended = false;
    std::optional<int> close_status;

    void begin(const pc::Machine&) override { began = true; }
    void wait(std::int64_t until, frontends::KeyEntry& entry) override {
        ++waits;
        if (until > wall) ++sleeps;
        if (!keys.empty() && keys.front().first <= std::max(wall, until)) {
            wall = std::max(wall, keys.front().first);
            entry.enter(keys.front().second);
            keys.erase(keys.begin());
            return;
        }
        wall = std::max(wall, until);
    }
    void show(const pc::Machine& m, std::uint64_t frame_number) override {
        frames.push_back(frame_number);
        frame_times.push_back(m.now());
        frame_walls.push_back(wall);
    }
    void end() override { ended = true; }
    std::optional<int> closed() const override { return close_status; }
    std::int64_t run_ahead_ns() const override { return run_ahead; }
    bool frame_shows_change(const pc::Machine&, std::uint64_t frame_number) override { return changes(frame_number); }

    std::int64_t longest_wait_ns() const override { return longest_wait; }

    std::int64_t run_ahead = 0;
    std::int64_t longest_wait = frontends::stop_look_ns;
    std::function<bool(std::uint64_t)> changes = [](std::uint64_t) { return true; };
    std::vector<std::int64_t> frame_walls;  // the wall time each frame was shown at
};

struct PacedRun {
    pc::RunResult result;
    std::int64_t wall_at_end = 0;
};

// Runs `program` on the paced host; `signal_at`: the wall time from which a
// SIGTERM counts as caught.
PacedRun run_paced(FakeIo& io, const std::function<void()>& program, std::int64_t signal_at = INT64_MAX) {
    pc::Settings s;
    s.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    frontends::PacedHost host(
        io, [&] { return io.wall >= signal_at ? SIGTERM : 0; }, [&] { return io.wall; });
    pc::Machine m(s);
    m.set_host(&host);
    PacedRun r;
    r.result = m.run(program, nullptr);
    r.wall_at_end = io.wall;
    return r;
}

TEST(PacedHost, KeepsEmulatedTimeInStepWithWallTimeAndShowsEachRefresh) {
    FakeIo io;
    const PacedRun r = run_paced(io, [] {
        for (int i = 0; i < 1000; ++i) pc::current_machine().spend(1 * ms);  // a second of work, no host cost
    });
    EXPECT_EQ(r.result.reason, pc::EndReason::exit);
    EXPECT_TRUE(io.began);
    EXPECT_TRUE(io.ended);
    // Text mode refreshes at 70.09 Hz: a frame at each period, numbered by emulated time.
    ASSERT_GE(io.frames.size(), 70u);
    ASSERT_LE(io.frames.size(), 72u);
    for (std::size_t i = 0; i < io.frames.size(); ++i) EXPECT_EQ(io.frames[i], i) << i;
    // The second of emulated time took a second of wall time, waited in the front end.
    EXPECT_GE(r.wall_at_end, 985 * ms);
    EXPECT_LE(r.wall_at_end, 1000 * ms);
}

TEST(PacedHost, AStopSignalEndsTheRunWithItsStatus) {
    FakeIo io;
    const PacedRun r = run_paced(
        io,
        [] {
            while (pc::current_machine().now() < 10'000 * ms) pc::kbhit();
        },
        300 * ms);
    EXPECT_EQ(r.result.reason, pc::EndReason::host_stop);
    EXPECT_EQ(r.result.status, 128 + SIGTERM);
    EXPECT_LT(r.wall_at_end, 300 * ms + frontends::PacedHost::stop_look_ns);
    EXPECT_TRUE(io.ended);
}

TEST(PacedHost, LooksForAStopOftenWhenEmulatedTimeCrawls) {
    // Each piece of work costs the host 100 us of wall time and moves emulated
    // time by 1 ns: a frame period would take an hour of wall time to come.
    FakeIo io;
    const PacedRun r = run_paced(
        io,
        [&] {
            while (io.wall < 10'000 * ms) {
                io.wall += 100'000;
                pc::current_machine().spend(1);
            }
        },
        2'000 * ms);
    EXPECT_EQ(r.result.status, 128 + SIGTERM);
    EXPECT_GE(r.wall_at_end, 2'000 * ms);
    EXPECT_LE(r.wall_at_end, 2'000 * ms + frontends::PacedHost::stop_look_ns);
}

TEST(PacedHost, LooksForAStopWithinOneLongPieceOfWork) {
    // Ten emulated seconds in one call (a mode set on a very slow PC): frames and
    // stop checks come at their moments inside it, not after it.
    FakeIo io;
    const PacedRun r = run_paced(
        io, [] { pc::current_machine().spend(10'000 * ms); }, 1'000 * ms);
    EXPECT_EQ(r.result.status, 128 + SIGTERM);
    EXPECT_LE(r.wall_at_end, 1'000 * ms + frontends::PacedHost::stop_look_ns);
    EXPECT_LE(r.result.time_ns, 1'100 * ms);
    EXPECT_GE(io.frames.size(), 69u);
}

TEST(PacedHost, AKeyEndsAnIdleWaitAtOnce) {
    // The program waits for a key; it comes 5 ms after the start. Only the 5 ms
    // pass, not the rest of the frame period.
    FakeIo io;
    io.keys.push_back({5 * ms, pc::KeyInput::character('x')});
    int c = 0;
    std::int64_t at = 0;
    run_paced(io, [&] {
        c = pc::getch();
        at = pc::current_machine().now();
    });
    EXPECT_EQ(c, 'x');
    EXPECT_GE(at, 5 * ms);
    EXPECT_LT(at, 6 * ms);
}

TEST(PacedHost, ClosingTheFrontEndEndsTheRunWithItsStatus) {
    FakeIo io;
    io.close_status = 0;
    const PacedRun r = run_paced(io, [] {
        while (pc::current_machine().now() < 10'000 * ms) pc::kbhit();
    });
    EXPECT_EQ(r.result.reason, pc::EndReason::host_stop);
    EXPECT_EQ(r.result.status, 0);
}

// A front end that lets the machine run ahead while nothing new shows: a still
// picture (a program polling the keyboard) sleeps once every run_ahead_ns, not at
// every frame; a frame that shows something new is still shown at its own moment.
TEST(PacedHost, RunsAheadWhileThePictureStandsStill) {
    struct Case {
        const char* what;
        std::function<bool(std::uint64_t)> changes;
        std::size_t most_sleeps;
    };
    for (const Case& c : {
             Case{"still", [](std::uint64_t) { return false; }, 25},
             Case{"every fourth frame new", [](std::uint64_t f) { return f % 4 == 0; }, 36},
         }) {
        FakeIo io;
        io.run_ahead = 50 * ms;
        io.changes = c.changes;
        const PacedRun r = run_paced(io, [] {
            while (pc::current_machine().now() < 1'000 * ms) pc::kbhit();
        });
        EXPECT_EQ(r.result.reason, pc::EndReason::exit) << c.what;
        // Every frame is still shown, in order.
        ASSERT_GE(io.frames.size(), 70u) << c.what;
        for (std::size_t i = 0; i < io.frames.size(); ++i) EXPECT_EQ(io.frames[i], i) << c.what << " " << i;
        // Fewer sleeps than the 70 frames of an in-step front end.
        EXPECT_LE(static_cast<std::size_t>(io.sleeps), c.most_sleeps) << c.what;
        // Never further ahead than the bound; a frame that shows something
        // new at its own moment, neither early nor late.
        for (std::size_t i = 0; i < io.frames.size(); ++i) {
            EXPECT_LE(io.frame_times[i] - io.frame_walls[i], 50 * ms) << c.what << " " << i;
            if (c.changes(io.frames[i])) { EXPECT_EQ(io.frame_times[i], io.frame_walls[i]) << c.what << " " << i; }
        }
        EXPECT_GE(r.wall_at_end, 950 * ms) << c.what;
    }
}

// A key that comes while the machine sleeps ahead of the wall clock ends the
// sleep: the program sees it at once, and the machine goes on in step from
// there, emulated time ahead by what the lead was.
TEST(PacedHost, AKeyWhileAheadActsAtOnce) {
    FakeIo io;
    io.run_ahead = 100 * ms;
    io.changes = [](std::uint64_t) { return false; };
    io.keys.push_back({505 * ms, pc::KeyInput::character('x')});
    std::int64_t seen_at = -1, wall_seen = -1;
    const PacedRun r = run_paced(io, [&] {
        pc::Machine& m = pc::current_machine();
        while (m.now() < 2'000 * ms) {
            if (pc::kbhit() && seen_at < 0) {
                pc::getch();
                seen_at = m.now();
                wall_seen = io.wall;
            }
        }
    });
    EXPECT_EQ(r.result.reason, pc::EndReason::exit);
    ASSERT_GE(seen_at, 0);
    EXPECT_LE(wall_seen - 505 * ms, 2 * ms) << "the key waited for the wall clock";
    EXPECT_LE(seen_at - wall_seen, 100 * ms) << "never further ahead than the bound";
    // In step after it: the run's last two seconds of emulated time take no
    // longer on the wall clock, short by at most the lead given up.
    EXPECT_GE(r.wall_at_end, 1'900 * ms);
    EXPECT_LE(r.wall_at_end, 2'000 * ms);
}

// A front end that no stop request reaches unannounced waits as long as the
// pacing asks: a still picture 100 ms ahead sleeps once each 100 ms, not in 50 ms
// slices for stop looks.
TEST(PacedHost, WaitsInOnePieceWhereNoStopCanComeUnannounced) {
    for (const auto& [longest, most_sleeps] : {std::pair{frontends::stop_look_ns, 40}, {INT64_C(1) << 60, 12}}) {
        FakeIo io;
        io.run_ahead = 100 * ms;
        io.longest_wait = longest;
        io.changes = [](std::uint64_t) { return false; };
        run_paced(io, [] {
            while (pc::current_machine().now() < 1'000 * ms) pc::kbhit();
        });
        EXPECT_LE(io.sleeps, most_sleeps) << longest;
        EXPECT_GE(io.sleeps, most_sleeps / 4) << longest;
    }
}

TEST(PacedHost, KeepsInStepAtEveryFrameWithoutRunningAhead) {
    FakeIo io;
    io.changes = [](std::uint64_t) { return false; };
    run_paced(io, [] {
        while (pc::current_machine().now() < 1'000 * ms) pc::kbhit();
    });
    for (std::size_t i = 0; i < io.frames.size(); ++i) EXPECT_EQ(io.frame_times[i], io.frame_walls[i]) << i;
}

}  // namespace
