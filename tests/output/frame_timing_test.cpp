/*
 * Checks how times in nanoseconds become the whole ticks a file stores. tick_at rounds a moment to
 * a tick, a delay is the difference of two such ticks, and delay_pieces cuts up a delay longer
 * than a format can hold.
 */
#include <gtest/gtest.h>

#include "output/frame_timing.hpp"

namespace {

using output::delay_pieces;
using output::tick_at;

// A frame's delay as the writers take it: the ticks of the next frame's start less
// those of its own.
constexpr std::int64_t delay_ticks(std::int64_t from_ns, std::int64_t to_ns, std::int64_t tick_ns) {
    // Summed over successive frames the middle ticks cancel, so only the first and last roundings
    // count.
    return tick_at(to_ns, tick_ns) - tick_at(from_ns, tick_ns);
}

constexpr std::int64_t ms = 1'000'000, hundredth = 10'000'000;

TEST(FrameTiming, TickIsTheNearestHalvesUp) {
    struct Case {
        std::int64_t t, tick, want;
    };
    // Halves go up below zero too: -5'000'000 is half a tick and gives 0, one nanosecond less
    // gives -1.
    const Case cases[] = {{0, hundredth, 0},          {4'999'999, hundredth, 0},  {5'000'000, hundredth, 1},
                          {33'333'333, hundredth, 3}, {66'666'667, hundredth, 7}, {1'999'999'999, ms, 2000},
                          {1'999'499'999, ms, 1999},  {-5'000'000, hundredth, 0}, {-5'000'001, hundredth, -1}};
    for (const Case& c : cases) EXPECT_EQ(tick_at(c.t, c.tick), c.want) << c.t;
}

TEST(FrameTiming, DelaysAddUpToTheRunWithoutDrift) {
    // 30 frames a second in hundredths: each 3.33, so a delay of 3 or 4, never a
    // rounding error carried on.
    struct Case {
        int fps;
        std::int64_t tick;
        std::int64_t seconds;
    };
    const Case cases[] = {{30, hundredth, 60}, {25, hundredth, 60}, {7, hundredth, 10}, {50, ms, 60}, {3, ms, 5}};
    for (const Case& c : cases) {
        std::int64_t sum = 0;
        const std::int64_t frames = c.fps * c.seconds;
        for (std::int64_t k = 0; k < frames; ++k) {
            // Both ends are worked out from k, not by adding up a rounded period, so the division
            // never loses more than a nanosecond.
            const std::int64_t d = delay_ticks(k * 1'000'000'000 / c.fps, (k + 1) * 1'000'000'000 / c.fps, c.tick);
            const std::int64_t exact = 1'000'000'000 / c.fps / c.tick;
            EXPECT_TRUE(d == exact || d == exact + 1) << c.fps << " fps, frame " << k << ": " << d;
            sum += d;
        }
        EXPECT_EQ(sum, c.seconds * 1'000'000'000 / c.tick) << c.fps << " fps";
    }
}

TEST(FrameTiming, LongDelaysSplitIntoPiecesTheFormatHolds) {
    struct Case {
        std::int64_t ticks;
        std::vector<std::int64_t> want;
    };
    // Zero is still one piece, and an exact fit gets no empty piece after it. 200000 is 3 x 65535
    // + 3395.
    const Case cases[] = {
        {0, {0}}, {4, {4}}, {65535, {65535}}, {65536, {65535, 1}}, {200000, {65535, 65535, 65535, 3395}}};
    for (const Case& c : cases) EXPECT_EQ(delay_pieces(c.ticks, 65535), c.want) << c.ticks;
}

}  // namespace
