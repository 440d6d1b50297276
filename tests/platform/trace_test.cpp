/*
 * Runs short programs on a machine with tracing on and checks the text left in out.trace. Each
 * traced call gives one line: a time, a space, then the operation with its arguments and, after an
 * equals sign, its results. lines() splits the text and op_part() cuts the time away, so most
 * checks compare the operation alone, while one test reads the times themselves. The argument of
 * traced() limits which operations are written.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/library/services.hpp"
#include "run_on_machine.hpp"
#include "settings/setting_error.hpp"

namespace {

// A newline at the end of the text adds no empty last element, so the size equals the number of
// traced calls.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Drops the time column.
std::string op_part(const std::string& line) { return line.substr(line.find(' ') + 1); }

TEST(Trace, WritesEachCallWithItsArgumentsAndResults) {
    auto out = run_on_machine(
        [] {
            pc::srand(7);
            pc::rand();
            pc::REGS r{};
            r.h.ah = 0;
            pc::int86(0x1A, &r, &r);
            r.h.ah = 2;
            r.h.bh = 0;
            r.h.dh = 0;
            r.h.dl = 0;
            pc::int86(0x10, &r, &r);
            pc::kbhit();
            pc::printf("\nSay \"hi\"\\\x01");
            pc::malloc(100);
            pc::exit(0);
        },
        traced());
    const auto l = lines(out.trace);
    ASSERT_EQ(l.size(), 8u) << out.trace;
    EXPECT_EQ(op_part(l[0]), "srand 7");
    EXPECT_EQ(op_part(l[1]), "rand = 2424");
    // Interrupt numbers are traced in decimal: 0x1A is 26. The results are the BIOS tick count in
    // cx:dx, 12 * 65536 + 89 = 786521, which at about 18.2 ticks a second is noon.
    EXPECT_EQ(op_part(l[2]), "int86 26 ah=0 = cx=12 dx=89 al=0");
    EXPECT_EQ(op_part(l[3]), "int86 16 ah=2 bh=0 dh=0 dl=0");
    EXPECT_EQ(op_part(l[4]), "kbhit = 0");
    // Newline, quote, backslash and control byte are all escaped in the trace. A raw newline here
    // would split the call over two lines and upset the count of eight.
    EXPECT_EQ(op_part(l[5]), "printf \"\\nSay \\\"hi\\\"\\\\\\x01\"");
    EXPECT_EQ(op_part(l[6]), "malloc 100 = buf");
    EXPECT_EQ(op_part(l[7]), "exit 0");
}

TEST(Trace, TimesAreWholeMicrosecondsInCallOrder) {
    auto out = run_on_machine(
        [] {
            for (int i = 0; i < 3; ++i) pc::rand();
        },
        traced());
    const auto l = lines(out.trace);
    ASSERT_EQ(l.size(), 3u);
    // Starts below zero because the first call is stamped 0. The comparison is strict, so two
    // calls within the same microsecond would fail.
    long long prev = -1;
    for (const auto& line : l) {
        const long long t = std::stoll(line.substr(0, line.find(' ')));
        EXPECT_GT(t, prev);
        prev = t;
    }
    EXPECT_EQ(l[0].substr(0, 2), "0 ");
}

TEST(Trace, OnlyListedOperationsAreWritten) {
    auto out = run_on_machine(
        [] {
            pc::rand();
            pc::kbhit();
            pc::rand();
        },
        traced("kbhit"));
    const auto l = lines(out.trace);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(op_part(l[0]), "kbhit = 0");
}

TEST(Trace, UnknownOperationIsRejected) {
    // One unknown name spoils the list, even though rand beside it is a known operation.
    EXPECT_THROW(run_on_machine([] {}, traced("rand,bogus")), settings::SettingError);
}

}  // namespace
