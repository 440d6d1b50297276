/*
 * Runs the reader for an ESC followed by one more byte over a table of inputs and checks the bytes
 * taken and the key made. A second byte that fits gives its key with Alt and a count of 2; one
 * that doesn't fit stays unread, and only the ESC is taken.
 */
#include "frontends/terminal/alt_prefix.hpp"

#include "reading_case.hpp"

namespace {

using namespace reading;

class AltPrefix : public testing::TestWithParam<Case> {};

TEST_P(AltPrefix, ReadsEscAndTheKey) {
    const Case& c = GetParam();
    expect_reading(c, terminal::read_alt_prefix(c.bytes, c.at_end));
}

constexpr KeyMods alt{.alt = true};
const KeyInput esc_key = KeyInput::of(K::esc);

// A lone ESC takes 0 bytes and gives no key while more may come, and turns into Esc once at_end is
// passed. ESC 01h takes 1 byte, which leaves the control byte to be read next. The literal for ESC
// 1 is in two pieces because a hex escape would swallow the digit.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AltPrefix,
    testing::Values(Case{"alt_letter", "\x1bx", at_end, 2, KeyInput::of(K::x, alt)},
                    Case{"alt_capital", "\x1bX", at_end, 2, KeyInput::of(K::x, {.shift = true, .alt = true})},
                    Case{"alt_digit",
                         "\x1b"
                         "1",
                         at_end, 2, KeyInput::of(K::d1, alt)},
                    Case{"alt_punctuation_by_its_main_key", "\x1b*", at_end, 2,
                         KeyInput::of(K::d8, {.shift = true, .alt = true})},
                    Case{"alt_enter", "\x1b\r", at_end, 2, KeyInput::of(K::enter, alt)},
                    Case{"alt_line_feed_is_alt_enter", "\x1b\n", at_end, 2, KeyInput::of(K::enter, alt)},
                    Case{"alt_backspace", "\x1b\x7f", at_end, 2, KeyInput::of(K::backspace, alt)},
                    Case{"alt_tab", "\x1b\t", more_may_come, 2, KeyInput::of(K::tab, alt)},
                    Case{"alt_ctrl_leaves_the_control_byte", "\x1b\x01", at_end, 1, esc_key},
                    Case{"esc_esc_is_the_first_esc", "\x1b\x1b", more_may_come, 1, esc_key},
                    Case{"esc_before_utf8", "\x1b\xc3\xa9", at_end, 1, esc_key},
                    Case{"lone_esc_waits", "\x1b", more_may_come, 0, std::nullopt},
                    Case{"lone_esc_after_the_wait", "\x1b", at_end, 1, esc_key}),
    name_of);

}  // namespace
