/*
 * Runs the reader for sequences that begin with ESC [ over a table of inputs, and separately
 * checks how a modifier parameter splits into Shift, Alt and Ctrl. Each reading yields a byte
 * count and perhaps a key. A count of 0 means wait for more bytes; a count above 0 without a key
 * means the bytes are swallowed.
 */
#include "frontends/terminal/csi_keys.hpp"

#include "frontends/terminal/xterm_keys.hpp"
#include "reading_case.hpp"

namespace {

using namespace reading;

class CsiKeys : public testing::TestWithParam<Case> {};

// The at_end flag decides what an unfinished sequence becomes, so the same bytes can appear twice
// in the table with different results.
TEST_P(CsiKeys, ReadTheSequence) {
    const Case& c = GetParam();
    expect_reading(c, terminal::read_csi(c.bytes, c.at_end));
}

constexpr KeyMods shift{.shift = true};
constexpr KeyMods ctrl{.ctrl = true};
constexpr KeyMods alt{.alt = true};

// In ESC [ 1 ; 5 D the letter names the key and the 5 the modifiers, 6 bytes in all; with a final
// ~ the first number names the key instead. Z already implies Shift, so 1;5Z is Ctrl+Shift+Tab,
// and in 65;3u the Shift comes from the capital letter. A byte that breaks a sequence is not
// counted: ESC [ 1 03h takes 3 bytes, so the Ctrl+C after it is still read. The overlong case has
// 43 bytes and gives up after 32. The 20-digit numbers stay below that length, so they test number
// overflow, not the length limit.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CsiKeys,
    testing::Values(Case{"up", "\x1b[A", at_end, 3, KeyInput::of(K::up)},
                    Case{"end", "\x1b[F", more_may_come, 3, KeyInput::of(K::end)},
                    Case{"f1_by_letter", "\x1b[P", at_end, 3, KeyInput::of(K::f1)},
                    Case{"ctrl_left", "\x1b[1;5D", at_end, 6, KeyInput::of(K::left, ctrl)},
                    Case{"shift_f1", "\x1b[1;2P", at_end, 6, KeyInput::of(K::f1, shift)},
                    Case{"meta_counts_as_alt", "\x1b[1;9A", at_end, 6, KeyInput::of(K::up, alt)},
                    Case{"home_tilde", "\x1b[1~", at_end, 4, KeyInput::of(K::home)},
                    Case{"home_tilde_7", "\x1b[7~", at_end, 4, KeyInput::of(K::home)},
                    Case{"end_tilde_8", "\x1b[8~", at_end, 4, KeyInput::of(K::end)},
                    Case{"ctrl_pgdn", "\x1b[6;5~", at_end, 6, KeyInput::of(K::pgdn, ctrl)},
                    Case{"f5", "\x1b[15~", at_end, 5, KeyInput::of(K::f5)},
                    Case{"f12_shift", "\x1b[24;2~", at_end, 7, KeyInput::of(K::f12, shift)},
                    Case{"unknown_number", "\x1b[99~", at_end, 5, std::nullopt},
                    Case{"back_tab", "\x1b[Z", at_end, 3, KeyInput::of(K::tab, shift)},
                    Case{"ctrl_back_tab", "\x1b[1;5Z", at_end, 6, KeyInput::of(K::tab, {.shift = true, .ctrl = true})},
                    Case{"u_letter_ctrl", "\x1b[97;5u", at_end, 7, KeyInput::of(K::a, ctrl)},
                    Case{"u_capital_keeps_shift", "\x1b[65;3u", at_end, 7,
                         KeyInput::of(K::a, {.shift = true, .alt = true})},
                    Case{"u_esc", "\x1b[27u", at_end, 5, KeyInput::of(K::esc)},
                    Case{"u_enter_ctrl", "\x1b[13;5u", at_end, 7, KeyInput::of(K::enter, ctrl)},
                    Case{"u_backspace", "\x1b[127u", at_end, 6, KeyInput::of(K::backspace)},
                    Case{"u_unknown_code", "\x1b[300u", at_end, 6, std::nullopt},
                    Case{"sub_parameters_ignored", "\x1b[1;5:1D", at_end, 8, KeyInput::of(K::left, ctrl)},
                    Case{"empty_parameter_is_1", "\x1b[;5D", at_end, 5, KeyInput::of(K::left, ctrl)},
                    Case{"private_mouse_is_no_key", "\x1b[<0;3;4M", at_end, 9, std::nullopt},
                    Case{"focus_is_no_key", "\x1b[I", at_end, 3, std::nullopt},
                    Case{"huge_number_is_no_key", "\x1b[99999999999999999999~", at_end, 23, std::nullopt},
                    Case{"huge_modifier_is_no_key", "\x1b[1;99999999999999999999A", at_end, 25, std::nullopt},
                    Case{"only_its_own_bytes", "\x1b[Axyz", at_end, 3, KeyInput::of(K::up)},
                    // Waiting, and what a cut-off sequence is once the wait is over.
                    Case{"cut_off_waits", "\x1b[1;", more_may_come, 0, std::nullopt},
                    Case{"cut_off_dropped", "\x1b[1;", at_end, 4, std::nullopt},
                    Case{"csi_alone_waits", "\x1b[", more_may_come, 0, std::nullopt},
                    Case{"csi_alone_is_alt_bracket", "\x1b[", at_end, 2, KeyInput::of(K::lbracket, alt)},
                    // Broken sequences: what was read goes, the breaking byte stays.
                    Case{"broken_by_a_control_byte", "\x1b[1\x03", at_end, 3, std::nullopt},
                    Case{"broken_by_a_high_byte", "\x1b[1\xc3\xa9", at_end, 3, std::nullopt},
                    Case{"too_long", "\x1b[" + std::string(40, '1') + "A", at_end, 32, std::nullopt}),
    name_of);

// The parameter is 1 plus a sum of bits: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta. So 6 is 1 + 5, Shift and
// Ctrl, and 9 is 1 + 8, Meta, which is reported as Alt.
TEST(XtermModifiers, ParameterBits) {
    const struct {
        int p;
        bool shift, alt, ctrl;
    } cases[] = {{1, false, false, false}, {2, true, false, false}, {3, false, true, false},
                 {4, true, true, false},   {5, false, false, true}, {6, true, false, true},
                 {7, false, true, true},   {8, true, true, true},   {9, false, true, false}};
    for (const auto& c : cases) {
        const pc::KeyMods m = terminal::mods_from_parameter(c.p);
        EXPECT_EQ(m.shift, c.shift) << c.p;
        EXPECT_EQ(m.alt, c.alt) << c.p;
        EXPECT_EQ(m.ctrl, c.ctrl) << c.p;
    }
}

}  // namespace
