/*
 * Checks how one UTF-8 character at the front of the input becomes a code page 437 key. Each row
 * gives the bytes and whether the input has ended; read_utf8_character must return the length to
 * take and the character, if the code page has one.
 */
#include "frontends/terminal/utf8_keys.hpp"

#include "reading_case.hpp"

namespace {

using namespace reading;

class Utf8Keys : public testing::TestWithParam<Case> {};

TEST_P(Utf8Keys, TypeTheCodePage437Character) {
    const Case& c = GetParam();
    expect_reading(c, terminal::read_utf8_character(c.bytes, c.at_end));
}

// A valid character outside the code page is taken whole, 3 bytes for the euro sign, and gives no
// key. A broken one takes just its bad bytes, so the letter after a stray lead byte is left for
// the next reading. A cut one waits with length 0 until the input ends.
INSTANTIATE_TEST_SUITE_P(Characters, Utf8Keys,
                         testing::Values(Case{"e_acute", "\xc3\xa9", at_end, 2, KeyInput::character(0x82)},
                                         Case{"box_double", "\xe2\x95\x94", at_end, 3, KeyInput::character(0xC9)},
                                         Case{"only_its_own_bytes", "\xc3\xa9x", at_end, 2, KeyInput::character(0x82)},
                                         Case{"not_in_code_page_437", "\xe2\x82\xac", at_end, 3, std::nullopt},
                                         Case{"emoji", "\xf0\x9f\x98\x80", at_end, 4, std::nullopt},
                                         Case{"stray_continuation",
                                              "\x80"
                                              "a",
                                              at_end, 1, std::nullopt},
                                         Case{"lead_before_ascii_goes_alone",
                                              "\xe2"
                                              "a",
                                              more_may_come, 1, std::nullopt},
                                         Case{"cut_short_waits", "\xe2\x95", more_may_come, 0, std::nullopt},
                                         Case{"cut_short_after_the_wait", "\xe2\x95", at_end, 2, std::nullopt}),
                         name_of);

}  // namespace
