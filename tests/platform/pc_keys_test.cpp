/*
 * Checks the tables that turn PC keys and characters into BIOS keystrokes, pairs of a character
 * and a scan code, without a keyboard buffer or a machine. One table of key presses covers the
 * modifiers and lock keys; the other tests go from characters to keystrokes and back to the key
 * that types them, and must agree with the first direction. The last test separates the break
 * combinations from ordinary keys.
 */
#include <gtest/gtest.h>

#include "case_name.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace {

using K = pc::PcKey;

// When stored is false the press must give no keystroke at all, and stroke is ignored.
struct KeyCase {
    const char* what;
    K key;
    pc::KeyMods mods;
    bool stored;
    pc::Keystroke stroke;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

constexpr pc::KeyMods none{};
// The flags are given by position: shift, ctrl, alt, then Num Lock and Caps Lock as the longer
// lists in the table use them. Reordering the members of KeyMods would silently change the meaning
// of these rows.
constexpr pc::KeyMods shift{true, false, false};
constexpr pc::KeyMods ctrl{false, true, false};
constexpr pc::KeyMods alt{false, false, true};

class PcKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(PcKeyTable, GivesTheBiosKeystroke) {
    const auto& c = GetParam();
    const auto got = pc::keystroke_for(c.key, c.mods);
    // Has to stop the test on a mismatch, because got is dereferenced below whenever a keystroke
    // is expected.
    ASSERT_EQ(got.has_value(), c.stored) << c.what;
    if (c.stored) {
        EXPECT_EQ(got->scan, c.stroke.scan) << c.what;
        EXPECT_EQ(got->ascii, c.stroke.ascii) << c.what;
    }
}

// Shift and Caps Lock cancel out for a letter, and Caps Lock leaves digits alone. Shift likewise
// undoes Num Lock on the keypad: 8 gives '8' with Num Lock on, but 0 with scan code 0x48 when
// Shift is added. Grey keys carry 0xE0 as their character, except with Alt, where it is 0; keypad
// Enter has 0xE0 as its scan code instead.
INSTANTIATE_TEST_SUITE_P(
    Groups, PcKeyTable,
    testing::Values(
        KeyCase{"a", K::a, none, true, {'a', 0x1E}}, KeyCase{"Shift+a", K::a, shift, true, {'A', 0x1E}},
        KeyCase{"Ctrl+a", K::a, ctrl, true, {1, 0x1E}}, KeyCase{"Alt+a", K::a, alt, true, {0, 0x1E}},
        KeyCase{"Caps Lock a", K::a, {false, false, false, false, true}, true, {'A', 0x1E}},
        KeyCase{"Shift+Caps Lock a", K::a, {true, false, false, false, true}, true, {'a', 0x1E}},
        KeyCase{"Caps Lock leaves digits", K::d1, {false, false, false, false, true}, true, {'1', 0x02}},
        KeyCase{"Shift+1", K::d1, shift, true, {'!', 0x02}}, KeyCase{"Ctrl+1 stores nothing", K::d1, ctrl, false, {}},
        KeyCase{"Ctrl+2 is NUL", K::d2, ctrl, true, {0, 0x03}}, KeyCase{"Ctrl+6", K::d6, ctrl, true, {0x1E, 0x07}},
        KeyCase{"Alt+1", K::d1, alt, true, {0, 0x78}}, KeyCase{"Alt+=", K::equals, alt, true, {0, 0x83}},
        KeyCase{"F1", K::f1, none, true, {0, 0x3B}}, KeyCase{"Shift+F5", K::f5, shift, true, {0, 0x58}},
        KeyCase{"Ctrl+F10", K::f10, ctrl, true, {0, 0x67}}, KeyCase{"Alt+F1", K::f1, alt, true, {0, 0x68}},
        KeyCase{"F11", K::f11, none, true, {0, 0x85}}, KeyCase{"Alt+F12", K::f12, alt, true, {0, 0x8C}},
        KeyCase{"grey Up", K::up, none, true, {0xE0, 0x48}}, KeyCase{"grey Down", K::down, none, true, {0xE0, 0x50}},
        KeyCase{"grey PgUp", K::pgup, none, true, {0xE0, 0x49}},
        KeyCase{"Ctrl+grey Home", K::home, ctrl, true, {0xE0, 0x77}},
        KeyCase{"Alt+grey Left", K::left, alt, true, {0, 0x9B}},
        KeyCase{"keypad 8, Num Lock off", K::kp8, none, true, {0, 0x48}},
        KeyCase{"keypad 8, Num Lock on", K::kp8, {false, false, false, true, false}, true, {'8', 0x48}},
        KeyCase{"Shift+keypad 8, Num Lock on", K::kp8, {true, false, false, true, false}, true, {0, 0x48}},
        KeyCase{"Alt+keypad 8 composes", K::kp8, alt, false, {}},
        KeyCase{"keypad Enter", K::kp_enter, none, true, {0x0D, 0xE0}},
        KeyCase{"Enter", K::enter, none, true, {0x0D, 0x1C}}, KeyCase{"Ctrl+Enter", K::enter, ctrl, true, {0x0A, 0x1C}},
        KeyCase{"Ctrl+Backspace", K::backspace, ctrl, true, {0x7F, 0x0E}},
        KeyCase{"Shift+Tab", K::tab, shift, true, {0, 0x0F}}, KeyCase{"Esc", K::esc, none, true, {0x1B, 0x01}},
        KeyCase{"Ctrl+PrtSc", K::print_screen, ctrl, true, {0, 0x72}},
        KeyCase{"PrtSc stores nothing", K::print_screen, none, false, {}}),
    case_name::by(&KeyCase::what));

TEST(PcKeys, TypedCharactersUseTheKeyThatTypesThem) {
    struct Case {
        unsigned char ch;
        pc::Keystroke k;
    };
    // Characters typed by one key share its scan code: '9' and '(' both have 0x0A. Character 3
    // gets the scan code of the C key, and 0x82, which no key types, gets 0.
    const Case cases[] = {{'p', {'p', 0x19}}, {'P', {'P', 0x19}}, {'9', {'9', 0x0A}}, {'(', {'(', 0x0A}},
                          {' ', {' ', 0x39}}, {'?', {'?', 0x35}}, {13, {13, 0x1C}},   {27, {27, 0x01}},
                          {8, {8, 0x0E}},     {3, {3, 0x2E}},     {0x82, {0x82, 0}},  {0, {0, 0}}};
    // The cast prints a failing character as a number, since some of them are control codes.
    for (const Case& c : cases) EXPECT_EQ(pc::keystroke_for_char(c.ch), c.k) << int(c.ch);
}

TEST(PcKeys, EveryPrintableAsciiCharacterHasItsMainBlockKey) {
    // Alt+character means Alt on this key, so it must be the main block's (Alt+keypad
    // composes instead) and type the character itself.
    for (int c = 0x20; c < 0x7F; ++c) {
        const auto press = pc::key_press_for_ascii(static_cast<unsigned char>(c));
        ASSERT_TRUE(press.has_value()) << c;
        // Relies on the order of PcKey: a main block key must have a lower value than kp0.
        EXPECT_LT(static_cast<int>(press->key), static_cast<int>(K::kp0)) << c;
        // Going from the character to its key press and on to the keystroke must end at the same
        // pair as the direct conversion.
        EXPECT_EQ(pc::keystroke_for(press->key, press->mods), pc::keystroke_for_char(static_cast<unsigned char>(c)))
            << c;
    }
    // The keypad also has a * key, so this pins the choice to Shift+8.
    EXPECT_EQ(pc::key_press_for_ascii('*'), (pc::KeyPress{K::d8, shift}));
    // Esc and 0x7F lie outside the printable range and have no key press here, although
    // keystroke_for_char does give Esc a scan code.
    EXPECT_FALSE(pc::key_press_for_ascii(0x1B).has_value());
    EXPECT_FALSE(pc::key_press_for_ascii(0x7F).has_value());
}

TEST(PcKeys, BreakCombinations) {
    EXPECT_TRUE(pc::is_break_combination(K::c, ctrl));
    EXPECT_TRUE(pc::is_break_combination(K::pause, ctrl));
    EXPECT_FALSE(pc::is_break_combination(K::c, none));
    // Ctrl with Alt and C is an ordinary keystroke, so holding Ctrl is not enough: Alt must be up.
    EXPECT_FALSE(pc::is_break_combination(K::c, {false, true, true}));
}

}  // namespace
