#include <gtest/gtest.h>

#include <vector>

#include "platform/services.hpp"
#include "run_on_machine.hpp"

namespace {

TEST(Runtime, RandIsTheLinearCongruentialSequence) {
    std::vector<int> got;
    run_on_machine([&] {
        pc::srand(1);
        for (int i = 0; i < 5; ++i) got.push_back(pc::rand());
    });
    // state = state * 22695477 + 1, result bits 16..30
    EXPECT_EQ(got, (std::vector<int>{346, 130, 10982, 1090, 11656}));
}

TEST(Runtime, RandWithoutSrandStartsFromOne) {
    int first = -1;
    run_on_machine([&] { first = pc::rand(); });
    EXPECT_EQ(first, 346);
}

TEST(Runtime, TimeIsTheEmulatedClockReadAsUtc) {
    std::int32_t t = 0, out = 0;
    headless::RunOptions o;
    o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    run_on_machine([&] { t = pc::time(&out); }, o);
    EXPECT_EQ(t, 674481600);
    EXPECT_EQ(out, t);
}

TEST(Runtime, ToupperFoldsOnlyLowerCaseLetters) {
    struct Case { int in, out; };
    const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {0, 0}, {'{', '{'}, {0xE1, 0xE1}, {-1, -1}, {255, 255}};
    run_on_machine([&] {
        for (const Case& c : cases) EXPECT_EQ(pc::toupper(c.in), c.out) << c.in;
    });
}

TEST(Runtime, MallocFailsPastTheMemoryLimit) {
    void* small = nullptr;
    void* big = nullptr;
    headless::RunOptions o;
    o.memory_limit = 40000;
    run_on_machine([&] {
        small = pc::malloc(36000);
        big = pc::malloc(36000);
    }, o);
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(big, nullptr);
}

TEST(Runtime, ExitEndsTheRunWithItsStatusAndFlushesOutput) {
    bool after = false;
    auto out = run_on_machine([&] {
        pc::printf("\nhello");
        pc::exit(3);
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(out.result.reason, pc::EndReason::exit);
    EXPECT_EQ(out.result.status, 3);
    EXPECT_EQ(out.output, "\nhello");
}

TEST(Runtime, TextMemoryIsMappedOnlyAtB800) {
    run_on_machine([] {
        auto* p = static_cast<std::uint8_t*>(pc::MK_FP(0xB800, 0));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], ' ');
        EXPECT_EQ(p[1], 0x07);
        EXPECT_EQ(pc::MK_FP(0xA000, 0), nullptr);
        EXPECT_EQ(pc::MK_FP(0xB800, 4000), nullptr);
    });
}

TEST(Runtime, ClrscrBlanksInTheStartAttributeAndHomesTheCursor) {
    auto out = run_on_machine([] {
        auto* p = static_cast<std::uint8_t*>(pc::MK_FP(0xB800, 0));
        p[500] = 'X';
        p[501] = 0x9E;
        pc::REGS r{};
        r.h.ah = 2;
        r.h.dh = 3;
        r.h.dl = 4;
        pc::int86(0x10, &r, &r);
        pc::clrscr();
    });
    EXPECT_EQ(out.machine->text().memory()[500], ' ');
    EXPECT_EQ(out.machine->text().memory()[501], 0x07);
    EXPECT_EQ(out.machine->text().cursor_row, 0);
    EXPECT_EQ(out.machine->text().cursor_col, 0);
}

}  // namespace
