/*
 * Drives a pc::Keyboard directly, with no machine or clock. Keystrokes go in through type, or as
 * key presses through enter, and come out through has_char and take_char as the characters a
 * program would read. The tests cover the limit of fifteen keystrokes, the two-part delivery of
 * keys without a character, and the break, which empties the buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "case_name.hpp"
#include "platform/keyboard/keyboard.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace {

// Reads until has_char is false. The result counts characters, not keystrokes: F1 alone gives two
// entries, 0 and 0x3B.
std::vector<int> drain(pc::Keyboard& kb) {
    std::vector<int> out;
    while (kb.has_char()) out.push_back(kb.take_char());
    return out;
}

TEST(Keyboard, HoldsFifteenKeystrokesAndDropsTheSixteenth) {
    pc::Keyboard kb;
    // Only the character differs between these keystrokes, since the scan code is not read back
    // for a letter. The last one stored is 'a' + 14, which is 'o'.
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
    // One read of a plain character frees a whole slot, so the next key fits and must come out
    // last, behind the fourteen still waiting.
    kb.take_char();
    EXPECT_TRUE(kb.type({'x', 0x2D}));
    const auto got = drain(kb);
    ASSERT_EQ(got.size(), 15u);
    EXPECT_EQ(got.back(), 'x');
}

// The field chars lists what successive reads give until the buffer is empty.
struct GetchCase {
    const char* what;
    pc::Keystroke stroke;
    std::vector<int> chars;
};

void PrintTo(const GetchCase& c, std::ostream* os) { *os << c.what; }

class GetchDelivery : public testing::TestWithParam<GetchCase> {};

TEST_P(GetchDelivery, GivesTheCharacterOrZeroThenTheScanCode) {
    pc::Keyboard kb;
    kb.type(GetParam().stroke);
    EXPECT_EQ(drain(kb), GetParam().chars) << GetParam().what;
}

// E0h is ambiguous, and the scan code settles it: with 0x48 it marks a grey key and is read as 0
// then 0x48, with scan code 0 it is the character E0h and is read once.
INSTANTIATE_TEST_SUITE_P(Keys, GetchDelivery,
                         testing::Values(GetchCase{"letter", {'p', 0x19}, {'p'}}, GetchCase{"F1", {0, 0x3B}, {0, 0x3B}},
                                         GetchCase{"F11", {0, 0x85}, {0, 0x85}},
                                         GetchCase{"Alt+X", {0, 0x2D}, {0, 0x2D}},
                                         GetchCase{"grey Up comes with E0h", {0xE0, 0x48}, {0, 0x48}},
                                         GetchCase{"grey Down is 0 then 80, the code of P", {0xE0, 0x50}, {0, 80}},
                                         GetchCase{"alpha typed with Alt+224 is a character", {0xE0, 0}, {0xE0}},
                                         GetchCase{"Ctrl+2 is NUL then 3", {0, 0x03}, {0, 3}}),
                         case_name::by(&GetchCase::what));

// After the first half of a two-part key the buffer holds no further keystroke, yet has_char must
// stay true, or a program that polls before each read would lose the scan code.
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
    // Only the scan code of F1 is left unread at this point, so the has_char check below shows
    // that the break drops a half-read key too.
    kb.press_break();
    EXPECT_TRUE(kb.break_pending());
    EXPECT_FALSE(kb.has_char());
}

using pc::Entered;
using pc::KeyInput;
using K = pc::PcKey;

// One key press given to enter, the result it must return, and the characters left to read
// afterwards.
struct EntryCase {
    const char* what;
    KeyInput input;
    Entered entered;
    std::vector<int> chars;  // what getch then gives
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class KeyEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(KeyEntry, MapsTheKeyAsThePcDoes) {
    const EntryCase& c = GetParam();
    pc::Keyboard kb;
    EXPECT_EQ(kb.enter(c.input), c.entered) << c.what;
    // The break must be pending exactly when enter reports break_raised, so a stored 3 or a key
    // that stores nothing must not set it.
    EXPECT_EQ(kb.break_pending(), c.entered == Entered::break_raised) << c.what;
    EXPECT_EQ(drain(kb), c.chars) << c.what;
}

constexpr pc::KeyMods shift{.shift = true};
constexpr pc::KeyMods ctrl{.ctrl = true};
constexpr pc::KeyMods alt{.alt = true};

// Ctrl+C raises the break, but the same character 3 entered as a character is stored and read as
// 3. Adding Alt to Ctrl+C also turns it back into an ordinary key, read as 0 then 0x2E.
INSTANTIATE_TEST_SUITE_P(
    Inputs, KeyEntry,
    testing::Values(
        EntryCase{"letter", KeyInput::of(K::p), Entered::stored, {'p'}},
        EntryCase{"shifted letter", KeyInput::of(K::p, shift), Entered::stored, {'P'}},
        EntryCase{"Alt+X", KeyInput::of(K::x, alt), Entered::stored, {0, 0x2D}},
        EntryCase{"grey Down", KeyInput::of(K::down), Entered::stored, {0, 0x50}},
        EntryCase{"Ctrl+1 stores nothing", KeyInput::of(K::d1, ctrl), Entered::nothing, {}},
        EntryCase{"Pause alone stores nothing", KeyInput::of(K::pause), Entered::nothing, {}},
        EntryCase{"Ctrl+C is the break key", KeyInput::of(K::c, ctrl), Entered::break_raised, {}},
        EntryCase{"Ctrl+Break", KeyInput::break_key(), Entered::break_raised, {}},
        EntryCase{
            "Ctrl+Alt+C is no break", KeyInput::of(K::c, {.ctrl = true, .alt = true}), Entered::stored, {0, 0x2E}},
        EntryCase{"character by its key", KeyInput::character('?'), Entered::stored, {'?'}},
        EntryCase{"character 3 is a keystroke, not the break", KeyInput::character(3), Entered::stored, {3}},
        EntryCase{"character no key gives", KeyInput::character(0x82), Entered::stored, {0x82}}),
    case_name::by(&EntryCase::what));

TEST(KeyEntryPaste, FillsTheBufferAndDropsTheRestWithoutQueueing) {
    // A paste far larger than the buffer leaves exactly what the PC would have:
    // the first fifteen keys. Nothing waits behind them, so a key entered once the
    // program has read one gets in at once.
    pc::Keyboard kb;
    int stored = 0, dropped = 0;
    for (int i = 0; i < 100'000; ++i) {
        const Entered e = kb.enter(KeyInput::character(static_cast<unsigned char>('a' + i % 26)));
        // Each comparison adds 0 or 1, so any result other than stored or dropped would leave the
        // two sums short of 100'000.
        stored += e == Entered::stored;
        dropped += e == Entered::dropped;
    }
    EXPECT_EQ(stored, pc::Keyboard::capacity);
    EXPECT_EQ(dropped, 100'000 - pc::Keyboard::capacity);
    EXPECT_EQ(kb.take_char(), 'a');
    EXPECT_EQ(kb.enter(KeyInput::of(K::esc)), Entered::stored);
    std::vector<int> rest = drain(kb);
    // Fourteen pasted keys remain after the one read, from 'b' on, and Esc takes the freed slot at
    // the end: fifteen again.
    ASSERT_EQ(rest.size(), 15u);
    EXPECT_EQ(rest.front(), 'b');
    EXPECT_EQ(rest.back(), 0x1B);
}

TEST(KeyEntryPaste, TheBreakKeyGetsThroughAFullBuffer) {
    pc::Keyboard kb;
    // Twenty keys overfill the buffer, so an ordinary key would be dropped here; the break needs
    // no slot and clears those waiting.
    for (int i = 0; i < 20; ++i) kb.enter(KeyInput::character('x'));
    EXPECT_EQ(kb.enter(KeyInput::of(K::c, ctrl)), Entered::break_raised);
    EXPECT_TRUE(kb.break_pending());
    EXPECT_FALSE(kb.has_char());
}

}  // namespace
