// The emulated PC's settings, the one number parser and the one way a value is
// echoed in an error line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/echo_value.hpp"
#include "settings/parse_number.hpp"
#include "settings/pc_settings.hpp"
#include "settings/setting_error.hpp"

namespace {

// The first argument is only the name to put in an error, so any text will do here. 29 February
// 2000 is valid because a century year divisible by 400 is a leap year. The "t" between date and
// time may be lower case, and 1980 is the first year taken; the refused rows below hold the last
// second before it.
TEST(PcSettings, AcceptedValues) {
    EXPECT_EQ(settings::parse_adapter_setting("A", "ega64"), pc::Adapter::ega64);
    EXPECT_EQ(settings::parse_adapter_setting("A", "egamono"), pc::Adapter::egamono);
    const pc::CivilTime t = settings::parse_clock_setting("C", "2000-02-29T23:59:59");
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(settings::parse_clock_setting("C", "1980-01-01t00:00:00").year, 1980);
    EXPECT_EQ(settings::parse_speed_setting("S", "period").kind, pc::Speed::Kind::period);
    EXPECT_EQ(settings::parse_speed_setting("S", "turbo").kind, pc::Speed::Kind::turbo);
}

// The bounds themselves are accepted, however many zeros surround them. 999.9999999999999999999999
// is below the upper bound, yet its nearest double is 1000, so the resulting factor is 1000. The
// refused rows hold the mirror image, values just outside whose nearest double is the bound, which
// is why the range has to be judged on the digits and not on the converted number.
TEST(PcSettings, SpeedFactorsFromAHundredthToAThousand) {
    const struct {
        const char* text;
        double factor;
    } cases[] = {{"2.5", 2.5},
                 {"0.01", 0.01},
                 {"0.010", 0.01},
                 {"1000", 1000},
                 {"1000.0", 1000},
                 {"1", 1},
                 // The bounds with zeros before and after, and values a hair inside them.
                 {"00000.01", 0.01},
                 {"0001000.000000", 1000},
                 {"999.9999999999999999999999", 1000},
                 {"0.0100000000000000000000001", 0.01}};
    for (const auto& c : cases) {
        const pc::Speed s = settings::parse_speed_setting("S", c.text);
        EXPECT_EQ(s.kind, pc::Speed::Kind::factor) << c.text;
        // EXPECT_DOUBLE_EQ allows a difference of four units in the last place.
        EXPECT_DOUBLE_EQ(s.factor, c.factor) << c.text;
    }
}

struct BadCase {
    char which;  // a: adapter, c: clock, s: speed
    const char* value;
};

// Values such as "vga\n" are escaped, so a row stays on one line of the test's output.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.which << " '" << settings::echo_value(c.value) << "'"; }

class BadPcSetting : public testing::TestWithParam<BadCase> {};

TEST_P(BadPcSetting, IsOneLineNamingTheSettingAndWhatItAccepts) {
    const BadCase& c = GetParam();
    // This choice and the switch below must stay in step: both treat any letter other than 'a' and
    // 'c' as the speed. A new kind of setting needs a branch in each, or its message would be
    // compared with the wrong list of accepted values.
    const std::string_view accepted = c.which == 'a'   ? settings::adapter_values
                                      : c.which == 'c' ? settings::clock_values
                                                       : settings::speed_values;
    try {
        switch (c.which) {
        case 'a': settings::parse_adapter_setting("FACETRAGLASS_ADAPTER", c.value); break;
        case 'c': settings::parse_clock_setting("FACETRAGLASS_CLOCK", c.value); break;
        default: settings::parse_speed_setting("FACETRAGLASS_SPEED", c.value); break;
        }
        FAIL() << "accepted '" << c.value << "'";
    } catch (const settings::SettingError& e) {
        const std::string msg = e.what();
        // A match searched backwards from position 0 can only lie at the start, so the message
        // must open with the setting's name.
        EXPECT_EQ(msg.rfind("FACETRAGLASS_", 0), 0u) << msg;
        // The accepted values are written with backquotes, which the message leaves out, so the
        // same conversion is applied before looking for them.
        EXPECT_NE(msg.find("; use " + settings::plain_text(accepted)), std::string::npos) << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    }
}

// The clock takes the years 1980 to 2099: the rows hold the last second before and the first
// second after. 1991 is not a leap year, so it has no 29 February, and midnight is not written as
// hour 24. The rows with a space or a plus sign inside are 19 characters long like a proper value,
// so checking the length alone would let them through. "1e2" and "1e3" name speeds within the
// range but are refused for their form.
INSTANTIATE_TEST_SUITE_P(
    Values, BadPcSetting,
    testing::Values(BadCase{'a', "svga"}, BadCase{'a', "VGA"}, BadCase{'a', " vga"}, BadCase{'a', "vga\n"},
                    BadCase{'c', "1991-05-17 12:00:00"}, BadCase{'c', "1991-02-29T12:00:00"},
                    BadCase{'c', "1991-13-01T12:00:00"}, BadCase{'c', "1991-05-17T24:00:00"},
                    BadCase{'c', "1979-12-31T23:59:59"}, BadCase{'c', "2100-01-01T00:00:00"},
                    BadCase{'c', "1991-5-17T12:00:00"}, BadCase{'c', " 1991-05-17T12:00:0"},
                    BadCase{'c', "1991-05-17T12:00:0 "}, BadCase{'c', "1991-+5-17T12:00:00"},
                    BadCase{'c', "1991-05-17T12:00:00\n"}, BadCase{'s', "0"}, BadCase{'s', "-2"}, BadCase{'s', "+2"},
                    BadCase{'s', " 2"}, BadCase{'s', "2 "}, BadCase{'s', "0x10"}, BadCase{'s', "1e2"},
                    BadCase{'s', "inf"}, BadCase{'s', "nan"}, BadCase{'s', "fast"}, BadCase{'s', "2x"},
                    BadCase{'s', "0.009"}, BadCase{'s', "1e-16"}, BadCase{'s', "1000.5"}, BadCase{'s', "1000000"},
                    BadCase{'s', "Turbo"},
                    // A hair past a bound, in the 21st to 25th decimal: the nearest
                    // double is the bound's, the value is not.
                    BadCase{'s', "1000.00000000000000000001"}, BadCase{'s', "1000.0000000000000000000000001"},
                    BadCase{'s', "0001000.0000000000000000000000001"}, BadCase{'s', "0.00999999999999999999999"},
                    BadCase{'s', "0.0099999999999999999999999"}, BadCase{'s', "000.0099999999999999999999999000"},
                    BadCase{'s', "1e3"}, BadCase{'s', "1.0e-2"}));

// One text for the number parser, with or without a decimal point allowed. An empty value means
// that the text must be refused, which is not the same as reading it as 0.
struct NumberCase {
    const char* text;
    bool fraction;
    std::optional<double> value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "'" << settings::echo_value(c.text) << "'" << (c.fraction ? " with fraction" : "");
}

class Number : public testing::TestWithParam<NumberCase> {};

TEST_P(Number, OnlyPlainDecimalDigits) {
    const NumberCase& c = GetParam();
    // The comparison is exact, with no tolerance: "0.01" must give the very double that the
    // compiler makes of 0.01. An empty optional equals only another empty one, so a refused text
    // cannot pass as zero.
    EXPECT_EQ(settings::parse_number(c.text, c.fraction), c.value) << "'" << c.text << "'";
}

// "2.5" appears twice, since the flag alone decides whether it is a number. A point needs digits
// on both sides, so "2." and ".5" are refused, and a comma does not stand in for it. Leading zeros
// are harmless: "007" is 7.
INSTANTIATE_TEST_SUITE_P(Forms, Number,
                         testing::Values(NumberCase{"0", false, 0}, NumberCase{"42", false, 42},
                                         NumberCase{"007", false, 7}, NumberCase{"2.5", true, 2.5},
                                         NumberCase{"0.01", true, 0.01}, NumberCase{"10.000", true, 10},
                                         NumberCase{"4294967295", false, 4294967295.0},
                                         // What strtod would have taken.
                                         NumberCase{"2.5", false, std::nullopt}, NumberCase{" 2", true, std::nullopt},
                                         NumberCase{"2 ", true, std::nullopt}, NumberCase{"\t2", true, std::nullopt},
                                         NumberCase{"+2", true, std::nullopt}, NumberCase{"-2", true, std::nullopt},
                                         NumberCase{"0x10", true, std::nullopt}, NumberCase{"1e3", true, std::nullopt},
                                         NumberCase{"1E3", true, std::nullopt}, NumberCase{"inf", true, std::nullopt},
                                         NumberCase{"nan", true, std::nullopt},
                                         NumberCase{"infinity", true, std::nullopt},
                                         NumberCase{"2.", true, std::nullopt}, NumberCase{".5", true, std::nullopt},
                                         NumberCase{"1.2.3", true, std::nullopt}, NumberCase{"1,5", true, std::nullopt},
                                         NumberCase{"", true, std::nullopt}, NumberCase{".", true, std::nullopt}));

// The value is a std::string rather than a C string because one row has a null byte in the middle,
// which would otherwise end it early.
struct EchoCase {
    std::string value;
    std::string shown;
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << "'" << settings::echo_value(c.value) << "'"; }

class Echo : public testing::TestWithParam<EchoCase> {};

TEST_P(Echo, StaysOnOneLineAndShort) { EXPECT_EQ(settings::echo_value(GetParam().value), GetParam().shown); }

// A backslash is doubled so that a typed backslash and "n" cannot be mistaken for an escaped
// newline. The refused byte sequences are each bad in their own way: a lone byte, a character cut
// short, an overlong form (c0 af), a surrogate (ed a0 80) and a value past U+10FFFF (f4 90 80 80).
// c2 9b is well-formed but is the control U+009B. Its literal is split before "31m" because a hex
// escape would swallow the digits that follow.
INSTANTIATE_TEST_SUITE_P(
    Values, Echo,
    testing::Values(EchoCase{"svga", "svga"}, EchoCase{"", ""}, EchoCase{"a b'c", "a b'c"},
                    EchoCase{"vga\nega", "vga\\nega"}, EchoCase{"vga\r", "vga\\r"}, EchoCase{"a\tb", "a\\tb"},
                    EchoCase{"\x1b[2J", "\\x1b[2J"}, EchoCase{std::string("a\0b", 3), "a\\x00b"},
                    EchoCase{"\x7f", "\\x7f"}, EchoCase{"C:\\dos", "C:\\\\dos"},
                    // UTF-8 passes as it is; what is not UTF-8, or is a C1 control, is shown byte by byte.
                    EchoCase{"gr\xc3\xbc\xc3\x9f", "gr\xc3\xbc\xc3\x9f"}, EchoCase{"\xe2\x82\xac", "\xe2\x82\xac"},
                    EchoCase{"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}, EchoCase{"\xff", "\\xff"},
                    EchoCase{"a\xc3", "a\\xc3"}, EchoCase{"\xc0\xaf", "\\xc0\\xaf"},
                    EchoCase{"\xed\xa0\x80", "\\xed\\xa0\\x80"}, EchoCase{"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
                    EchoCase{"\xc2\x9b"
                             "31m",
                             "\\xc2\\x9b"
                             "31m"},
                    // Cut after 40 characters, counted as typed.
                    EchoCase{std::string(40, 'x'), std::string(40, 'x')},
                    EchoCase{std::string(100000, 'x'), std::string(40, 'x') + "..."},
                    EchoCase{std::string(41, '\n'),
                             [] {
                                 std::string s;
                                 // The limit counts the characters of the value, not of what is
                                 // shown: 41 newlines are cut to 40, which print as 80 characters
                                 // before the dots.
                                 for (int i = 0; i < 40; ++i) s += "\\n";
                                 return s + "...";
                             }()},
                    EchoCase{[] {
                                 std::string s;
                                 // Each of these characters is two bytes, so the value is 82 bytes
                                 // long but only 41 characters, one over the limit.
                                 for (int i = 0; i < 41; ++i) s += "\xc3\xa9";
                                 return s;
                             }(),
                             [] {
                                 std::string s;
                                 // Forty whole characters remain, 80 bytes. A limit counted in
                                 // bytes would have kept only twenty of them.
                                 for (int i = 0; i < 40; ++i) s += "\xc3\xa9";
                                 return s + "...";
                             }()}));

TEST(SettingError, NamesTheSettingTheValueAndWhatItTakes) {
    // The value is escaped, as its newline would otherwise end the line, and the backquotes are
    // removed from the accepted values.
    EXPECT_STREQ(settings::setting_error("FACETRAGLASS_X", "bad\n", "`a` or `b`").what(),
                 "FACETRAGLASS_X: 'bad\\n' is not accepted; use a or b");
    // The fourth argument takes the place of the usual "is not accepted", so it has to read on
    // from the quoted value as the rest of a sentence.
    EXPECT_STREQ(settings::setting_error("FACETRAGLASS_X", "/f", "a folder", "is not a folder").what(),
                 "FACETRAGLASS_X: '/f' is not a folder; use a folder");
}

}  // namespace
