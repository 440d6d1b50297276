// The endless picture: pinned traces of its first half minute on each screen, the
// reach of the figure, and the palette it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "case_name.hpp"
#include "program/program_run.hpp"
#include "program/step_reader.hpp"

namespace {

constexpr const char* kPictureOps = "cleardevice,setrgbpalette,rand,setcolor,line,kbhit";

struct Screen {
    const char* name;
    pc::Adapter adapter;
    int CY;
    int x_min, x_max;  // reach of the figure, before clipping
};
void PrintTo(const Screen& c, std::ostream* os) { *os << c.name; }

const Screen kScreens[] = {
    {"vga", pc::Adapter::vga, 240, 2, 638},
    {"ega", pc::Adapter::ega, 175, 7, 633},
    {"ega64", pc::Adapter::ega64, 100, -10, 650},
};

// The checksum and length POSIX cksum prints for the text.
struct Cksum {
    std::uint32_t crc;
    std::size_t bytes;
    friend bool operator==(const Cksum&, const Cksum&) = default;
};

Cksum PosixCksum(const std::string& text) {
    std::uint32_t crc = 0;
    const auto add = [&crc](std::uint8_t byte) {
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    };
    for (const char c : text) add(static_cast<std::uint8_t>(c));
    for (std::size_t n = text.size(); n != 0; n >>= 8) add(static_cast<std::uint8_t>(n & 0xFF));
    return {~crc, text.size()};
}

std::ostream& operator<<(std::ostream& os, const Cksum& c) { return os << c.crc << " " << c.bytes; }

// Whole traces of the first half minute, pinned: every random draw, every segment
// and every moment. After a change that is meant to alter the picture, take the new
// values from a build you trust:
//   facetraglass-capture --clock 1991-05-17T12:00:00 --adapter ADAPTER --until 30 --trace t.txt -- ARG
//   cksum < t.txt
struct PinnedRun {
    const char* name;
    pc::Adapter adapter;
    const char* arg;
    Cksum trace;
};
void PrintTo(const PinnedRun& c, std::ostream* os) { *os << c.name; }

const PinnedRun kPinned[] = {
    {"vga_fastest", pc::Adapter::vga, "9", {4216991471u, 1366877}},
    {"vga_random_background", pc::Adapter::vga, "b", {4059140342u, 1241022}},
    {"ega_fastest", pc::Adapter::ega, "9", {1728982944u, 1281640}},
    {"ega_random_background", pc::Adapter::ega, "b", {1908890283u, 1441749}},
    {"ega64_fastest", pc::Adapter::ega64, "9", {3427556150u, 1385129}},
    {"ega64_random_background", pc::Adapter::ega64, "b", {20217749u, 1261767}},
};

class PinnedTrace : public ::testing::TestWithParam<PinnedRun> {};

TEST_P(PinnedTrace, FirstHalfMinuteIsUnchanged) {
    const PinnedRun& c = GetParam();
    const facetest::Run r = facetest::RunProgram(facetest::Options(c.adapter, {c.arg}, "", 30));
    const Cksum got = PosixCksum(r.out.trace);
    if (got == c.trace) return;
    const std::string file = std::string("pinned_") + c.name + ".txt";
    std::ofstream(file, std::ios::binary) << r.out.trace;
    ADD_FAILURE() << "trace " << got << ", pinned " << c.trace << "; the trace is in " << file
                  << ", to compare with a trusted build's capture";
}

INSTANTIATE_TEST_SUITE_P(Table, PinnedTrace, ::testing::ValuesIn(kPinned), case_name::by(&PinnedRun::name));

class Picture : public ::testing::TestWithParam<Screen> {};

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

INSTANTIATE_TEST_SUITE_P(Table, Picture, ::testing::ValuesIn(kScreens), case_name::by(&Screen::name));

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
