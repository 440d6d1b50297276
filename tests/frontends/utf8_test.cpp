/*
 * Checks UTF-8 reading at two levels. The table gives read_utf8 the start of a byte string and
 * expects a kind, a length in bytes and, for a well-formed sequence, its code point. The last test
 * runs decode_utf8 over whole texts, where malformed and cut-off bytes vanish and the characters
 * around them survive.
 */
#include "frontends/common/utf8.hpp"
#include "case_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontends::Utf8Step;
using Kind = Utf8Step::Kind;

struct StepCase {
    const char* what;
    // A std::string rather than a C string, so that the row holding a single NUL byte keeps its
    // length of 1.
    std::string bytes;
    Kind kind;
    // Compared only when kind is code_point; the 0 in the other rows is a filler.
    char32_t code_point;
    // How many bytes the step covers, for malformed and incomplete input too.
    std::size_t length;
};

// PrintToString escapes unprintable bytes, so a failing row can be read in the test output.
void PrintTo(const StepCase& c, std::ostream* os) { *os << testing::PrintToString(c.bytes); }

class Utf8Steps : public testing::TestWithParam<StepCase> {};

TEST_P(Utf8Steps, ReadTheFirstSequence) {
    const StepCase& c = GetParam();
    const Utf8Step s = frontends::read_utf8(c.bytes);
    EXPECT_EQ(s.kind, c.kind) << c.what;
    EXPECT_EQ(s.length, c.length) << c.what;
    if (c.kind == Kind::code_point) { EXPECT_EQ(s.code_point, c.code_point) << c.what; }
}

// E2 96 91 gives 0x2000 + 0x580 + 0x11 = 0x2591. The same E2 96 followed by 'a' is malformed with
// length 2, since those two bytes could still have begun a character, while at the end of the
// input it is incomplete with length 2. E0 80 has length 1 because E0 must be followed by A0 to
// BF. The literal before "a" is split because a hex escape would take the 'a' as another digit.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Steps,
                         testing::Values(
                             // Well-formed, at each length and at the ends of the ranges.
                             StepCase{"ascii", "a", Kind::code_point, U'a', 1},
                             StepCase{"nul", std::string(1, '\0'), Kind::code_point, 0, 1},
                             StepCase{"two_bytes", "\xc3\xa9", Kind::code_point, U'\u00e9', 2},
                             StepCase{"lowest_two", "\xc2\x80", Kind::code_point, 0x80, 2},
                             StepCase{"three_bytes", "\xe2\x96\x91", Kind::code_point, U'\u2591', 3},
                             StepCase{"lowest_three", "\xe0\xa0\x80", Kind::code_point, 0x800, 3},
                             StepCase{"before_surrogates", "\xed\x9f\xbf", Kind::code_point, 0xD7FF, 3},
                             StepCase{"four_bytes", "\xf0\x9f\x98\x80", Kind::code_point, U'\U0001F600', 4},
                             StepCase{"highest", "\xf4\x8f\xbf\xbf", Kind::code_point, 0x10FFFF, 4},
                             StepCase{"only_the_first", "\xc3\xa9z", Kind::code_point, U'\u00e9', 2},
                             // Malformed: the longest well-formed start goes, at least one byte.
                             StepCase{"stray_continuation", "\x80", Kind::malformed, 0, 1},
                             StepCase{"overlong_lead_c0", "\xc0\xaf", Kind::malformed, 0, 1},
                             StepCase{"overlong_lead_c1", "\xc1\xbf", Kind::malformed, 0, 1},
                             StepCase{"overlong_three", "\xe0\x80\xaf", Kind::malformed, 0, 1},
                             StepCase{"overlong_four", "\xf0\x8f\xbf\xbf", Kind::malformed, 0, 1},
                             StepCase{"surrogate", "\xed\xa0\x80", Kind::malformed, 0, 1},
                             StepCase{"past_10ffff", "\xf4\x90\x80\x80", Kind::malformed, 0, 1},
                             StepCase{"lead_f5", "\xf5\x80\x80\x80", Kind::malformed, 0, 1},
                             StepCase{"lead_ff", "\xff", Kind::malformed, 0, 1},
                             StepCase{"ascii_inside",
                                      "\xe2\x96"
                                      "a",
                                      Kind::malformed, 0, 2},
                             StepCase{"new_lead_inside", "\xe2\xc3\xa9", Kind::malformed, 0, 1},
                             // Cut short by the end: well-formed so far.
                             StepCase{"cut_two", "\xc3", Kind::incomplete, 0, 1},
                             StepCase{"cut_three", "\xe2\x96", Kind::incomplete, 0, 2},
                             StepCase{"cut_four", "\xf0\x9f\x98", Kind::incomplete, 0, 3}),
                         case_name::by(&StepCase::what));

// In the second text FF is dropped, 'b' is kept and the lone C3 at the end is dropped. ED A0 80
// encodes a surrogate, so all three bytes go and only 'x' is left.
TEST(Utf8Text, DecodesAndSkipsWhatIsMalformed) {
    const struct {
        std::string text;
        std::vector<char32_t> want;
    } cases[] = {
        {"a\xc3\xa9\xe2\x96\x91", {U'a', U'\u00e9', U'\u2591'}},
        {"\xff"
         "b\xc3",
         {U'b'}},  // a cut-off end is dropped
        {"\xf0\x9f\x98\x80", {U'\U0001F600'}},
        {"\xe2\x96"
         "a",
         {U'a'}},  // the byte that broke a sequence starts the next
        {"\xed\xa0\x80x", {U'x'}},
        {"", {}},
    };
    // Comparing whole vectors also rules out a replacement character standing in for dropped
    // bytes.
    for (const auto& c : cases) EXPECT_EQ(frontends::decode_utf8(c.text), c.want) << c.text;
}

}  // namespace
