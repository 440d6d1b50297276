// The endless picture: every random draw where it belongs, the points' moves and
// wraps, the eight mirrored segments, and the reach on each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "program/program_run.hpp"
#include "program/step_reader.hpp"

namespace {

using facetest::GroupRecord;
using facetest::PatternRecord;
using facetest::Points;

constexpr const char* kPictureOps = "cleardevice,setrgbpalette,rand,setcolor,line,kbhit";

struct Screen {
    const char* name;
    pc::Adapter adapter;
    int CY, wid, hgt;
    int x_min, x_max;  // reach of the figure, before clipping
};
void PrintTo(const Screen& c, std::ostream* os) { *os << c.name; }

const Screen kScreens[] = {
    {"vga", pc::Adapter::vga, 240, 4, 3, 2, 638},
    {"ega", pc::Adapter::ega, 175, 9, 5, 7, 633},
    {"ega64", pc::Adapter::ega64, 100, 10, 3, -10, 650},
};

int Wrap(int v, int m) { return v % m; }  // toward zero, as the program's 16-bit ints

// Walks one finished pattern's draws alongside what it drew: every draw must sit
// where the loop's three levels put it.
void CheckPattern(const PatternRecord& p, int bc, const Screen& s, int index) {
    SCOPED_TRACE("pattern " + std::to_string(index));
    const int M = s.CY - 1;
    const facetest::Geometry g{320, s.CY, s.wid, s.hgt};
    const auto& d = p.draws;
    std::size_t k = 0;

    // Palette: register 0 black unless B was given, then three draws per register.
    ASSERT_EQ(p.palette.size(), 16u);
    std::size_t reg = 0;
    if (bc == 1) {
        EXPECT_EQ(p.palette[0], (std::array<long long, 4>{0, 0, 0, 0}));
        reg = 1;
    }
    for (; reg < 16; ++reg) {
        ASSERT_LT(k + 2, d.size());
        EXPECT_EQ(p.palette[reg],
                  (std::array<long long, 4>{static_cast<long long>(reg), d[k] % 64, d[k + 1] % 64, d[k + 2] % 64}));
        k += 3;
    }
    ASSERT_EQ(k, static_cast<std::size_t>(48 - 3 * bc));

    // Start points in the eighth below the rising diagonal.
    ASSERT_LT(k + 3, d.size());
    Points at;
    at.X1 = static_cast<int>(d[k] % M) + 1;
    at.X2 = static_cast<int>(d[k + 1] % M) + 1;
    at.Y1 = static_cast<int>(d[k + 2] % at.X1);
    at.Y2 = static_cast<int>(d[k + 3] % at.X2);
    k += 4;
    EXPECT_TRUE(at.Y1 >= 0 && at.Y1 < at.X1 && at.X1 <= M);
    EXPECT_TRUE(at.Y2 >= 0 && at.Y2 < at.X2 && at.X2 <= M);

    std::size_t expected_draws = 48 - 3 * bc + 4 + 1;
    for (const GroupRecord& grp : p.groups) {
        ASSERT_LT(k, d.size());
        EXPECT_GT(d[k] % 130, 1) << "a group test that passed";
        ++k;
        ASSERT_LE(k + 5, d.size());
        EXPECT_EQ(grp.draws,
                  (std::vector<long long>(d.begin() + static_cast<long>(k), d.begin() + static_cast<long>(k) + 5)));
        const int XV1 = static_cast<int>(d[k] % 5) - 2, XV2 = static_cast<int>(d[k + 1] % 5) - 2;
        const int YV1 = static_cast<int>(d[k + 2] % 5) - 2, YV2 = static_cast<int>(d[k + 3] % 5) - 2;
        EXPECT_EQ(grp.color, d[k + 4] % 16);
        k += 5;
        for (const auto& step : grp.steps) {
            ASSERT_LT(k, d.size());
            EXPECT_GT(d[k] % 30, 1) << "a step test that passed";
            ++k;
            EXPECT_EQ(facetest::PointsOf(step, g), at) << "points carry over from step to step and group to group";
            EXPECT_EQ(step.seg, facetest::MirroredSegments(at, g));
            at = Points{Wrap(at.X1 + XV1, M), Wrap(at.Y1 + YV1, M), Wrap(at.X2 + XV2, M), Wrap(at.Y2 + YV2, M)};
            for (int v : {at.X1, at.Y1, at.X2, at.Y2}) EXPECT_TRUE(v > -M && v < M) << v;
        }
        ASSERT_LT(k, d.size());
        EXPECT_LE(d[k] % 30, 1) << "the step test that ended the group";
        ++k;
        expected_draws += 1 + 5 + grp.steps.size() + 1;
    }
    ASSERT_LT(k, d.size());
    EXPECT_LE(d[k] % 130, 1) << "the group test that ended the pattern";
    ++k;
    EXPECT_EQ(k, d.size()) << "no draws beyond the pattern's own";
    // The count rule: 3 x (16 - bc) + 4 + (g + 1) + 5g + sum of (steps + 1).
    EXPECT_EQ(d.size(), expected_draws);
}

class Picture : public ::testing::TestWithParam<Screen> {};

TEST_P(Picture, EveryDrawAndEverySegmentIsWhereTheLoopPutsIt) {
    const Screen& s = GetParam();
    for (int bc : {1, 0}) {
        SCOPED_TRACE(bc == 1 ? "default background" : "random background");
        facetest::Run r =
            facetest::RunProgram(facetest::Options(s.adapter, {bc == 1 ? "9" : "b"}, "", 30, kPictureOps));
        const auto patterns = facetest::ReadPatterns(r.calls);
        ASSERT_GE(patterns.size(), 3u) << "several patterns finish in half a minute";
        for (std::size_t n = 0; n + 1 < patterns.size(); ++n) CheckPattern(patterns[n], bc, s, static_cast<int>(n));
    }
}

TEST_P(Picture, NoSegmentLeavesTheTabledReach) {
    const Screen& s = GetParam();
    facetest::Run r = facetest::RunProgram(facetest::Options(s.adapter, {"9"}, "", 40, "line"));
    const auto lines = facetest::Only(r.calls, "line");
    ASSERT_GT(lines.size(), 8u * 5000u) << "thousands of steps";
    int x_lo = 1 << 20, x_hi = -(1 << 20), y_lo = 1 << 20, y_hi = -(1 << 20);
    for (const auto& l : lines) {
        for (int e = 0; e < 2; ++e) {
            const int x = static_cast<int>(l.args[2 * e]), y = static_cast<int>(l.args[2 * e + 1]);
            x_lo = std::min(x_lo, x);
            x_hi = std::max(x_hi, x);
            y_lo = std::min(y_lo, y);
            y_hi = std::max(y_hi, y);
        }
    }
    EXPECT_GE(x_lo, s.x_min);
    EXPECT_LE(x_hi, s.x_max);
    EXPECT_GE(y_lo, 1);
    EXPECT_LE(y_hi, 2 * s.CY - 1);
    // The figure reaches out towards its bounds over a long run.
    EXPECT_LT(y_lo, s.CY / 4);
    EXPECT_GT(y_hi, 2 * s.CY - s.CY / 4);
}

INSTANTIATE_TEST_SUITE_P(Table, Picture, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Picture, SameClockAndKeysGiveTheSameTrace) {
    auto o = facetest::Options(pc::Adapter::vga, {}, "10:t 10.5:s 11:i 12:x 12.5:p 13:b 13.5:p 14:c", 16);
    const facetest::Run a = facetest::RunProgram(o);
    const facetest::Run b = facetest::RunProgram(o);
    EXPECT_GT(a.calls.size(), 1000u);
    EXPECT_TRUE(a.out.trace == b.out.trace);
    EXPECT_EQ(facetest::Picture(*a.out.machine), facetest::Picture(*b.out.machine));

    o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 1};
    const facetest::Run c = facetest::RunProgram(o);
    EXPECT_FALSE(a.out.trace == c.out.trace) << "another second seeds another picture";
}

TEST(Picture, PaletteIsReloadedAtEveryPatternOnVga) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "", 12, kPictureOps));
    const auto patterns = facetest::ReadPatterns(r.calls);
    ASSERT_GE(patterns.size(), 2u);
    // The last palette load shows on the screen: DAC entries of registers 1..5 and 7.
    const auto& last = patterns.back().palette;
    ASSERT_EQ(last.size(), 16u);
    const pc::GraphicsAdapter& gfx = r.out.machine->graphics();
    for (int reg : {1, 2, 3, 4, 5, 7}) {
        const pc::Rgb6 c = gfx.dac(reg);
        EXPECT_EQ(c.r, last[reg][1]) << reg;
        EXPECT_EQ(c.g, last[reg][2]) << reg;
        EXPECT_EQ(c.b, last[reg][3]) << reg;
    }
}

}  // namespace
