#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard/keyboard.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace {

std::vector<int> drain(pc::Keyboard& kb) {
    std::vector<int> out;
    while (kb.has_char()) out.push_back(kb.take_char());
    return out;
}

TEST(Keyboard, HoldsFifteenKeystrokesAndDropsTheSixteenth) {
    pc::Keyboard kb;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.type({static_cast<std::uint8_t>('a' + i), 0x1E}));
    EXPECT_FALSE(kb.type({'z', 0x2C}));
    const auto got = drain(kb);
    ASSERT_EQ(got.size(), 15u);
    EXPECT_EQ(got.front(), 'a');
    EXPECT_EQ(got.back(), 'a' + 14);
}

TEST(Keyboard, FreedSlotsTakeKeysAgainInOrder) {
    pc::Keyboard kb;
    for (int i = 0; i < 15; ++i) kb.type({'1', 2});
    kb.take_char();
    EXPECT_TRUE(kb.type({'x', 0x2D}));
    const auto got = drain(kb);
    ASSERT_EQ(got.size(), 15u);
    EXPECT_EQ(got.back(), 'x');
}

struct GetchCase {
    const char* what;
    pc::Keystroke stroke;
    std::vector<int> chars;
};

class GetchDelivery : public testing::TestWithParam<GetchCase> {};

TEST_P(GetchDelivery, GivesTheCharacterOrZeroThenTheScanCode) {
    pc::Keyboard kb;
    kb.type(GetParam().stroke);
    EXPECT_EQ(drain(kb), GetParam().chars) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Keys, GetchDelivery,
                         testing::Values(GetchCase{"letter", {'p', 0x19}, {'p'}}, GetchCase{"F1", {0, 0x3B}, {0, 0x3B}},
                                         GetchCase{"F11", {0, 0x85}, {0, 0x85}},
                                         GetchCase{"Alt+X", {0, 0x2D}, {0, 0x2D}},
                                         GetchCase{"grey Up comes with E0h", {0xE0, 0x48}, {0, 0x48}},
                                         GetchCase{"grey Down is 0 then 80, the code of P", {0xE0, 0x50}, {0, 80}},
                                         GetchCase{"alpha typed with Alt+224 is a character", {0xE0, 0}, {0xE0}},
                                         GetchCase{"Ctrl+2 is NUL then 3", {0, 0x03}, {0, 3}}));

TEST(Keyboard, PendingScanCodeCountsAsAWaitingKey) {
    pc::Keyboard kb;
    kb.type({0, 0x49});
    EXPECT_EQ(kb.take_char(), 0);
    EXPECT_TRUE(kb.has_char());
    EXPECT_EQ(kb.take_char(), 0x49);
    EXPECT_FALSE(kb.has_char());
}

TEST(Keyboard, BreakEmptiesTheBuffer) {
    pc::Keyboard kb;
    kb.type({'a', 0x1E});
    kb.type({0, 0x3B});
    kb.take_char();
    kb.take_char();  // 0 of F1, scan pending
    kb.press_break();
    EXPECT_TRUE(kb.break_pending());
    EXPECT_FALSE(kb.has_char());
}

}  // namespace
