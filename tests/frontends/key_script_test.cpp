/*
 * Checks how a key script, a text of time:key items, is parsed into keystrokes stamped in
 * nanoseconds. Accepted items are compared with the time and the PC character and scan code they
 * must give; refused ones must throw a SettingError whose message stays on one printable line.
 * Further tables pin down the number forms and the way a bad item is quoted back. Each table feeds
 * its rows to one parameterised test.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"
#include "frontends/common/key_script.hpp"
#include "settings/setting_error.hpp"

namespace {

// One item and what it must parse to. When is_break is true the key is left empty and is not
// compared, because a break is told apart by pc::is_break and not by a keystroke.
struct ScriptCase {
    const char* script;
    std::int64_t time_ns;
    bool is_break;
    pc::Keystroke key;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << testing::PrintToString(c.script); }

class KeyScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScript, ItemBecomesThePcKeystroke) {
    const auto keys = frontends::parse_key_script(GetParam().script);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].time_ns, GetParam().time_ns);
    EXPECT_EQ(pc::is_break(keys[0].input), GetParam().is_break);
    if (!GetParam().is_break) { EXPECT_EQ(pc::keystroke_of(keys[0].input), GetParam().key) << GetParam().script; }
}

// Each key is a character and a scan code; keys without a character have 0 or 0xE0 in the first
// place, as with <shift+f1> and <down>. A code given as #27 gets the scan code of <esc>, while
// #200 gets 0. A lone # or < is the character itself, not the start of a code or a key name.
INSTANTIATE_TEST_SUITE_P(Items, KeyScript,
                         testing::Values(ScriptCase{"1.5:p", 1'500'000'000, false, {'p', 0x19}},
                                         ScriptCase{"0:P", 0, false, {'P', 0x19}},
                                         ScriptCase{"2:<esc>", 2'000'000'000, false, {0x1B, 0x01}},
                                         ScriptCase{"3.25:<shift+f1>", 3'250'000'000, false, {0, 0x54}},
                                         ScriptCase{"1:<alt+x>", 1'000'000'000, false, {0, 0x2D}},
                                         ScriptCase{"1:<down>", 1'000'000'000, false, {0xE0, 0x50}},
                                         ScriptCase{"1:<pgup>", 1'000'000'000, false, {0xE0, 0x49}},
                                         ScriptCase{"1:<enter>", 1'000'000'000, false, {0x0D, 0x1C}},
                                         ScriptCase{"1:<space>", 1'000'000'000, false, {' ', 0x39}},
                                         ScriptCase{"1:<ctrl+a>", 1'000'000'000, false, {1, 0x1E}},
                                         ScriptCase{"1:#200", 1'000'000'000, false, {200, 0}},
                                         ScriptCase{"1:#27", 1'000'000'000, false, {27, 0x01}},
                                         ScriptCase{"1:#", 1'000'000'000, false, {'#', 0x04}},
                                         ScriptCase{"1:<", 1'000'000'000, false, {'<', 0x33}},
                                         ScriptCase{"1:<ctrl+c>", 1'000'000'000, true, {}},
                                         ScriptCase{"1:<ctrl+break>", 1'000'000'000, true, {}}),
                         case_name::numbered_by(&ScriptCase::script));

// Runs of blanks and tabs both separate items. The two items at 1 s keep their written order, a
// then c, and b at 2 s moves behind them although it was written first.
TEST(KeyScript, ItemsAreSortedByTimeKeepingTheOrderOfEqualTimes) {
    const auto keys = frontends::parse_key_script("2:b  1:a\t1:c");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].input, pc::KeyInput::character('a'));
    EXPECT_EQ(keys[1].input, pc::KeyInput::character('c'));
    EXPECT_EQ(keys[2].input, pc::KeyInput::character('b'));
}

class BadKeyScript : public testing::TestWithParam<const char*> {};

TEST_P(BadKeyScript, IsRejectedInOneLine) {
    try {
        frontends::parse_key_script(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const settings::SettingError& e) {
        const std::string msg = e.what();
        // Searching backwards from position 0 can match only there, so this asks for the prefix.
        EXPECT_EQ(msg.rfind("--keys: ", 0), 0u) << msg;
        // Where char is signed, a byte from 0x80 up is negative; without the cast it would fail
        // the comparison with 0x20 although only control characters are to be refused here.
        for (const char ch : msg) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(Items, BadKeyScript,
                         testing::Values("p", "1:", ":p", "x:p", "-1:p", "1:pp", "1:<nokey>", "1:<hyper+a>", "1:#256",
                                         "1:#x", "1:<print_screen>"));

// Times are digits with an optional fraction and #N is decimal digits, the whole
// text: nothing a C number reader would also take.
struct NumberCase {
    const char* script;
    std::int64_t time_ns;  // -1: refused
    const char* why;       // the end of the refusal line
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << testing::PrintToString(c.script); }

class KeyScriptNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(KeyScriptNumbers, AreTakenOnlyInTheirDocumentedForm) {
    const NumberCase& c = GetParam();
    // A row with a time of 0 or more must parse, and the test returns before the refusal half.
    // Only the time is compared, so the character that a #N row gives is not checked here.
    if (c.time_ns >= 0) {
        const auto keys = frontends::parse_key_script(c.script);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].time_ns, c.time_ns) << c.script;
        return;
    }
    try {
        frontends::parse_key_script(c.script);
        ADD_FAILURE() << "accepted " << c.script;
    } catch (const settings::SettingError& e) {
        const std::string msg = e.what();
        // Compares only the end of the message, since what comes before it depends on the item. A
        // message shorter than why makes the unsigned subtraction wrap, and substr then throws,
        // which also fails the test.
        EXPECT_EQ(msg.substr(msg.size() - std::string(c.why).size()), c.why) << msg;
    }
}

constexpr const char* bad_time = "the time must be a number of seconds, 0 or more";
constexpr const char* bad_code = "#N needs a character code 0..255";

// The largest time is 1000000000 s, which is 10^18 ns and fits in 64 signed bits. The row with
// .00000001 is only 10 ns over it, less than a double can resolve at that size, so rounding before
// the limit check would let it through. Leading zeros and a fraction of zeros do not count against
// the limit. The twenty-digit code is too large even for 64 bits and must still be refused with
// the ordinary message.
INSTANTIATE_TEST_SUITE_P(
    Items, KeyScriptNumbers,
    testing::Values(NumberCase{"2:a", 2'000'000'000, ""}, NumberCase{"1.5:a", 1'500'000'000, ""},
                    NumberCase{"0.000000001:a", 1, ""}, NumberCase{"007:a", 7'000'000'000, ""},
                    NumberCase{"1000000000:a", 1'000'000'000'000'000'000, ""}, NumberCase{"1:#0", 1'000'000'000, ""},
                    NumberCase{"1:#255", 1'000'000'000, ""}, NumberCase{"1:#065", 1'000'000'000, ""},
                    NumberCase{"+1:a", -1, bad_time}, NumberCase{"\r1:a", -1, bad_time},
                    NumberCase{"\v1:a", -1, bad_time}, NumberCase{"0x1p1:a", -1, bad_time},
                    NumberCase{"inf:a", -1, bad_time}, NumberCase{"nan:a", -1, bad_time},
                    NumberCase{"1e3:a", -1, bad_time}, NumberCase{".5:a", -1, bad_time},
                    NumberCase{"5.:a", -1, bad_time}, NumberCase{"1.5.2:a", -1, bad_time},
                    NumberCase{"1000000000.5:a", -1, bad_time}, NumberCase{"1000000000.00000001:a", -1, bad_time},
                    NumberCase{"0001000000000.000:a", 1'000'000'000'000'000'000, ""},
                    NumberCase{"1:#+65", -1, bad_code}, NumberCase{"1:#-0", -1, bad_code},
                    NumberCase{"1:#\f65", -1, bad_code}, NumberCase{"1:#0x41", -1, bad_code},
                    NumberCase{"1:#65.0", -1, bad_code}, NumberCase{"1:#99999999999999999999", -1, bad_code}),
    case_name::numbered_by(&NumberCase::script));

struct EchoCase {
    const char* script;
    const char* shown;  // how the error line quotes the item
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.shown; }

// The whole item must appear in the message between quotes, and the message as a whole must be
// free of control characters.
class BadKeyScriptItem : public testing::TestWithParam<EchoCase> {};

// Control characters and bytes that are not UTF-8 would break the line or drive
// the terminal: the item is quoted escaped.
TEST_P(BadKeyScriptItem, IsQuotedEscapedOnOneLine) {
    try {
        frontends::parse_key_script(GetParam().script);
        FAIL() << "accepted " << GetParam().shown;
    } catch (const settings::SettingError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(GetParam().shown), std::string::npos) << msg;
        for (const char ch : msg) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) << msg;
    }
}

// The carriage return in the fourth row is shown inside the quoted item, so it does not separate
// items as a blank or a tab does. It has the short form \r, while the other bytes are written as
// \x and two hex digits.
INSTANTIATE_TEST_SUITE_P(Items, BadKeyScriptItem,
                         testing::Values(EchoCase{"1:\x01", "'1:\\x01'"}, EchoCase{"2\x01:a", "'2\\x01:a'"},
                                         EchoCase{"1:<\x1b[2J>", "'1:<\\x1b[2J>'"}, EchoCase{"1:a\rb", "'1:a\\rb'"},
                                         EchoCase{"1:<hyper+a>\xb3", "'1:<hyper+a>\\xb3'"}),
                         case_name::by(&EchoCase::script));

}  // namespace
