/*
 * Checks how a key sequence beginning with ESC O is read from the front of a byte string. Each
 * table row goes through read_ss3, and expect_reading compares the length taken and the key. A
 * length of 0 asks for more bytes, while a length without a key takes the bytes and types nothing.
 */
#include "frontends/terminal/ss3_keys.hpp"

#include "reading_case.hpp"

namespace {

using namespace reading;

class Ss3Keys : public testing::TestWithParam<Case> {};

TEST_P(Ss3Keys, ReadTheSequence) {
    const Case& c = GetParam();
    expect_reading(c, terminal::read_ss3(c.bytes, c.at_end));
}

// The keypad digits and the point are expected with num lock on, since their sequences stand for
// the typed digit and not for a cursor key.
constexpr KeyMods num{.num_lock = true};

// The digit before the final letter is a modifier, 2 for shift and 5 for ctrl. The same bytes can
// appear twice: ESC O waits while more may come, but at the end it is alt+shift+O with length 2.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Ss3Keys,
    testing::Values(Case{"down", "\x1bOB", at_end, 3, KeyInput::of(K::down)},
                    Case{"home", "\x1bOH", more_may_come, 3, KeyInput::of(K::home)},
                    Case{"f1", "\x1bOP", at_end, 3, KeyInput::of(K::f1)},
                    Case{"f4", "\x1bOS", at_end, 3, KeyInput::of(K::f4)},
                    Case{"old_xterm_shift_f1", "\x1bO2P", at_end, 4, KeyInput::of(K::f1, {.shift = true})},
                    Case{"old_xterm_ctrl_up", "\x1bO5A", at_end, 4, KeyInput::of(K::up, {.ctrl = true})},
                    Case{"keypad_enter", "\x1bOM", at_end, 3, KeyInput::of(K::kp_enter)},
                    Case{"keypad_star", "\x1bOj", at_end, 3, KeyInput::of(K::kp_star)},
                    Case{"keypad_slash", "\x1bOo", at_end, 3, KeyInput::of(K::kp_slash)},
                    Case{"keypad_0_with_num_lock", "\x1bOp", at_end, 3, KeyInput::of(K::kp0, num)},
                    Case{"keypad_9_with_num_lock", "\x1bOy", at_end, 3, KeyInput::of(K::kp9, num)},
                    Case{"keypad_point_with_num_lock", "\x1bOn", at_end, 3, KeyInput::of(K::kp_period, num)},
                    Case{"unknown_final", "\x1bOz", at_end, 3, std::nullopt},
                    Case{"only_its_own_bytes", "\x1bOAb", at_end, 3, KeyInput::of(K::up)},
                    Case{"ss3_alone_waits", "\x1bO", more_may_come, 0, std::nullopt},
                    Case{"ss3_alone_is_alt_shift_o", "\x1bO", at_end, 2,
                         KeyInput::of(K::o, {.shift = true, .alt = true})},
                    Case{"modifier_digit_waits", "\x1bO2", more_may_come, 0, std::nullopt},
                    Case{"modifier_digit_cut_off", "\x1bO2", at_end, 3, std::nullopt}),
    name_of);

}  // namespace
