// Presents with vsync are held to the display's rate, and no lower.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "case_name.hpp"
#include "frontends/window/present_limiter.hpp"

namespace {

constexpr std::int64_t hz(int rate) { return 1'000'000'000 / rate; }

struct StreamCase {
    const char* name;
    std::int64_t display_period;  // 0: unknown
    std::int64_t frame_period;    // the emulated refresh
    std::int64_t jitter;          // frames come this much early and late by turns
    int frames;
    int min_presents;
    int max_presents;
    int max_skipped_in_a_row;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class PresentStream : public ::testing::TestWithParam<StreamCase> {};

// A picture that changes at every emulated frame; a frame not presented is
// presented at the next one.
TEST_P(PresentStream, KeepsToTheDisplayRate) {
    const StreamCase& c = GetParam();
    window::PresentLimiter limiter(c.display_period);
    int presents = 0, skipped = 0, worst = 0;
    for (int i = 0; i < c.frames; ++i) {
        const std::int64_t now = 1'000'000'000 + i * c.frame_period + (i % 2 ? c.jitter : -c.jitter);
        if (limiter.may_present(now)) {
            limiter.presented(now);
            ++presents;
            skipped = 0;
        } else {
            worst = std::max(worst, ++skipped);
        }
    }
    EXPECT_GE(presents, c.min_presents);
    EXPECT_LE(presents, c.max_presents);
    EXPECT_LE(worst, c.max_skipped_in_a_row);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, PresentStream,
    ::testing::Values(StreamCase{"display_rate_unknown", 0, hz(70), 0, 700, 700, 700, 0},
                      StreamCase{"equal_rates_with_jitter", hz(60), hz(60), 500'000, 600, 600, 600, 0},
                      StreamCase{"slower_than_the_display", hz(144), hz(60), 300'000, 600, 600, 600, 0},
                      // Ten seconds of a 70 Hz mode on a 60 Hz monitor: one frame in seven stays
                      // unshown, never two in a row; at most one present over the display's count.
                      StreamCase{"text_mode_on_60hz", hz(60), hz(70), 0, 700, 599, 601, 1},
                      StreamCase{"text_mode_on_60hz_with_jitter", hz(60), hz(70), 1'000'000, 700, 599, 601, 1},
                      StreamCase{"a_display_slightly_slower", hz(59), hz(60), 0, 600, 589, 591, 1}),
    case_name::by(&StreamCase::name));

TEST(PresentLimiter, AfterAQuietSpellPresentsAtOnce) {
    window::PresentLimiter limiter(hz(60));
    for (int i = 0; i < 10; ++i) limiter.presented(i * hz(60));
    // Nothing changed for a second: the next change shows without waiting, and
    // so does one right after it, within the one present of slack; not a third.
    const std::int64_t later = 10 * hz(60) + 1'000'000'000;
    constexpr std::int64_t ms = 1'000'000;
    ASSERT_TRUE(limiter.may_present(later));
    limiter.presented(later);
    ASSERT_TRUE(limiter.may_present(later + 5 * ms));
    limiter.presented(later + 5 * ms);
    EXPECT_FALSE(limiter.may_present(later + 10 * ms));
    EXPECT_TRUE(limiter.may_present(later + hz(60)));
}

}  // namespace
