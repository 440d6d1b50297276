#include "frontends/window/frame_rate.hpp"
#include "case_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/window/overlay_box.hpp"

namespace {

constexpr std::int64_t ms = 1'000'000;

// One frame every `step_ms` from 0 to `until_ms` (each presented or not), and the
// lines the overlay showed, in turn.
struct RateCase {
    const char* name;
    std::int64_t step_ms;
    std::int64_t until_ms;
    bool presented;
    std::vector<std::string> lines;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class FrameRateLines : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRateLines, ChangeOnceASecondAtMost) {
    const RateCase& c = GetParam();
    window::FrameRate rate;
    std::vector<std::string> lines{rate.text()};
    for (std::int64_t t = 0; t <= c.until_ms; t += c.step_ms) {
        if (rate.update(t * ms)) lines.push_back(rate.text());
        if (c.presented) rate.presented();
    }
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRateLines,
                         ::testing::Values(
                             // 70 Hz text mode: 14.3 ms frames, 70 of them in each second after the first.
                             RateCase{"seventy", 14, 2100, true, {"FPS:", "FPS: 71.4"}},
                             RateCase{"fifty", 20, 3300, true, {"FPS:", "FPS: 50.0"}},
                             // Under a second nothing is known yet.
                             RateCase{"short", 10, 990, true, {"FPS:"}},
                             // Nothing presented: the same frames, none shown.
                             RateCase{"paused", 14, 2100, false, {"FPS:", "FPS: 0.0"}},
                             // One frame in a long wait is counted over the whole wait.
                             RateCase{"late", 2500, 5000, true, {"FPS:", "FPS: 0.4"}}),
                         case_name::by(&RateCase::name));

TEST(FrameRate, AnUnchangedRateIsNotDrawnAgain) {
    window::FrameRate rate;
    EXPECT_FALSE(rate.update(0));
    for (int i = 0; i < 60; ++i) rate.presented();
    EXPECT_TRUE(rate.update(1000 * ms));
    for (int i = 0; i < 60; ++i) rate.presented();
    EXPECT_FALSE(rate.update(2000 * ms)) << rate.text();
    EXPECT_EQ(rate.text(), "FPS: 60.0");
}

TEST(FrameRate, APastTheBoxRateIsItsMost) {
    window::FrameRate rate;
    rate.update(0);
    for (int i = 0; i < 5000; ++i) rate.presented();
    EXPECT_TRUE(rate.update(1000 * ms));
    EXPECT_EQ(rate.text(), "FPS: 999.9");
    EXPECT_LE(rate.text().size(), static_cast<std::size_t>(window::FrameRate::max_chars));
}

// The box covers the one before it whole: one size for any line, the line cut to
// the box, black round the text.
TEST(OverlayBox, IsOneSizeForEveryLine) {
    for (const char* text : {"", "FPS:", "FPS: 0.0", "FPS: 999.9", "FPS: 1234567.0"}) {
        picture::Frame box;
        window::draw_overlay_box(text, box);
        EXPECT_EQ(box.width, window::overlay_box_w) << text;
        EXPECT_EQ(box.height, window::overlay_box_h) << text;
        ASSERT_EQ(box.rgb.size(), static_cast<std::size_t>(box.width) * box.height);
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                const std::uint32_t p = box.rgb[static_cast<std::size_t>(y) * box.width + x];
                EXPECT_TRUE(p == 0 || p == window::overlay_ink) << text;
                const bool margin = y < window::overlay_padding || y >= box.height - window::overlay_padding ||
                                    x < window::overlay_padding || x >= box.width - window::overlay_padding;
                if (margin) { EXPECT_EQ(p, 0u) << text << " at " << x << "," << y; }
            }
    }
}

TEST(OverlayBox, ShowsEachCharacterInItsOwnCell) {
    picture::Frame a, b;
    window::draw_overlay_box("FPS: 70.0", a);
    window::draw_overlay_box("FPS: 71.0", b);
    // Only the seventh cell (the "0" that became "1") differs.
    const int cell = window::overlay_padding + 6 * 8;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            if (a.rgb[i] == b.rgb[i]) continue;
            ++differing;
            EXPECT_TRUE(x >= cell && x < cell + 8) << x << "," << y;
        }
    EXPECT_GT(differing, 0);
}

}  // namespace
