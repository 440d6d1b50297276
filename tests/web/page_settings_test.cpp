// The page's address: settings under the native names, parsed by the native parsers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "case_name.hpp"
#include "frontends/web/page_settings.hpp"
#include "settings/setting_error.hpp"

namespace {

using namespace std::string_literals;
using Query = std::vector<std::pair<std::string, std::string>>;

// The result is n times the item's length in bytes, which the size cases rely on: "1:p " 16,384
// times and "9 " 32,768 times both come to exactly 65,536 bytes.
std::string repeated(std::string_view item, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += item;
    return out;
}

// The pairs go in order into one fresh PageSettings, so a later pair with the same name acts on
// what the earlier one left. A SettingError is not caught here: a refused value ends the calling
// test as a failure.
web::PageSettings apply(const Query& q) {
    web::PageSettings s;
    for (const auto& [name, value] : q) web::apply_query_setting(s, name, value);
    return s;
}

TEST(PageSettings, NoneGiveTheNativeDefaults) {
    const web::PageSettings s = apply({});
    EXPECT_EQ(s.machine.adapter, pc::Adapter::vga);
    EXPECT_FALSE(s.machine.clock);
    EXPECT_EQ(s.machine.speed.kind, pc::Speed::Kind::period);
    EXPECT_TRUE(s.args.empty());
    EXPECT_TRUE(s.keys.empty());
    // An unset limit is an empty optional, which is distinct from a limit of zero.
    EXPECT_FALSE(s.until_ns);
}

TEST(PageSettings, TheExampleLink) {
    const web::PageSettings s = apply({{"clock", "1991-05-17T12:00:00"}, {"args", "9"}, {"until", "20"}});
    // Asserted, not expected, because the lines below dereference the optional, which is undefined
    // when it is empty.
    ASSERT_TRUE(s.machine.clock);
    EXPECT_EQ(s.machine.clock->year, 1991);
    EXPECT_EQ(s.machine.clock->month, 5);
    EXPECT_EQ(s.machine.clock->day, 17);
    EXPECT_EQ(s.machine.clock->hour, 12);
    EXPECT_EQ(s.args, std::vector<std::string>{"9"});
    // 20 seconds times 1,000,000,000 nanoseconds. Comparing the optional with a number is true
    // only if it holds a value, so this also checks that the limit is set.
    EXPECT_EQ(s.until_ns, 20'000'000'000);
}

TEST(PageSettings, AcceptedValues) {
    const web::PageSettings s = apply(
        {{"adapter", "ega64"}, {"speed", "2.5"}, {"args", "  9 b  x"}, {"until", "0.25"}, {"keys", "2:<esc> 1.5:p"}});
    EXPECT_EQ(s.machine.adapter, pc::Adapter::ega64);
    EXPECT_EQ(s.machine.speed.kind, pc::Speed::Kind::factor);
    EXPECT_DOUBLE_EQ(s.machine.speed.factor, 2.5);
    // Leading and doubled spaces yield no empty words: "  9 b  x" gives three arguments, not six.
    EXPECT_EQ(s.args, (std::vector<std::string>{"9", "b", "x"}));
    EXPECT_EQ(s.until_ns, 250'000'000);
    // The size is asserted before the elements are indexed.
    ASSERT_EQ(s.keys.size(), 2u);  // in time order
    // The link gives the key at 2 s before the one at 1.5 s, so finding 1.5 s at index 0 shows
    // that the items were sorted and not kept as written.
    EXPECT_EQ(s.keys[0].time_ns, 1'500'000'000);
    EXPECT_EQ(pc::keystroke_of(s.keys[0].input)->ascii, 'p');
    // 0x1B is the ASCII escape character, reached through the key name <esc>.
    EXPECT_EQ(pc::keystroke_of(s.keys[1].input)->ascii, 0x1B);
    EXPECT_EQ(apply({{"speed", "turbo"}}).machine.speed.kind, pc::Speed::Kind::turbo);
    // Zero is a real limit: it must be stored as 0 and not be taken for "no limit".
    EXPECT_EQ(apply({{"until", "0"}}).until_ns, 0);
}

TEST(PageSettings, AnEmptyValueLeavesTheDefault) {
    // Each setting is first given a value other than its default and then an empty one. That way
    // the checks tell a reset from an empty value that is merely ignored: adapter goes from ega
    // back to vga, and args from one word to none.
    const web::PageSettings s = apply({{"adapter", "ega"},
                                       {"adapter", ""},
                                       {"clock", "2000-01-01T00:00:00"},
                                       {"clock", ""},
                                       {"speed", "turbo"},
                                       {"speed", ""},
                                       {"until", "3"},
                                       {"until", ""},
                                       {"args", "9"},
                                       {"args", ""},
                                       {"keys", "1:p"},
                                       {"keys", ""}});
    EXPECT_EQ(s.machine.adapter, pc::Adapter::vga);
    EXPECT_FALSE(s.machine.clock);
    EXPECT_EQ(s.machine.speed.kind, pc::Speed::Kind::period);
    EXPECT_FALSE(s.until_ns);
    EXPECT_TRUE(s.args.empty());
    EXPECT_TRUE(s.keys.empty());
}

TEST(PageSettings, OtherNamesAreLeftAlone) {
    // Shared links pick up names of their own on the way.
    const web::PageSettings s = apply({{"utm_source", "x"}, {"Adapter", "nonsense"}, {"", "9"}});
    // "Adapter" differs from the known name only in case and carries a value no adapter has, so a
    // match that ignored case would throw or change this field. The pair with an empty name must
    // not end up among the arguments either.
    EXPECT_EQ(s.machine.adapter, pc::Adapter::vga);
    EXPECT_TRUE(s.args.empty());
}

struct Bad {
    const char* name;
    // A std::string and not a char pointer, since some values hold a NUL: "vga\0junk"s keeps all 8
    // characters.
    std::string value;
    const char* line;  // what the page shows
};

// The setting's name alone would not tell the cases apart, as many of them share one, so the value
// is added to it.
std::string bad_name(const Bad& b) { return std::string(b.name) + " " + b.value; }

// PrintToString quotes the value and escapes its control characters, so a newline or a NUL stays
// visible in a failure message.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name << '=' << testing::PrintToString(b.value); }

class BadValue : public ::testing::TestWithParam<Bad> {};

TEST_P(BadValue, IsOneLineNamingTheSettingAndItsValues) {
    const Bad& b = GetParam();
    web::PageSettings s;
    try {
        // This call has to throw. If it returns, FAIL ends the test, and an exception of another
        // type is not caught below and fails it too.
        web::apply_query_setting(s, b.name, b.value);
        FAIL() << b.name << "=" << b.value << " was accepted";
    } catch (const settings::SettingError& e) { EXPECT_EQ(std::string(e.what()), b.line); }
}

// Values with a NUL need the s suffix: built from a plain literal the string would end at the NUL,
// and "vga\0junk" would become the accepted "vga". The until value 1000000000.00000001 converts to
// exactly 1e9 as a double, whose neighbours there lie about 1.2e-7 apart, so its excess is visible
// only in the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadValue,
    ::testing::Values(
        Bad{"adapter", "svga", "adapter: 'svga' is not accepted; use vga, ega, ega64, cga, hercules or egamono"},
        Bad{"adapter", "VGA", "adapter: 'VGA' is not accepted; use vga, ega, ega64, cga, hercules or egamono"},
        Bad{"clock", "1979-12-31T23:59:59",
            "clock: '1979-12-31T23:59:59' is not accepted; use YYYY-MM-DDTHH:MM:SS, a date and time from 1980 to "
            "2099"},
        Bad{"clock", "1991-05-17 12:00:00",
            "clock: '1991-05-17 12:00:00' is not accepted; use YYYY-MM-DDTHH:MM:SS, a date and time from 1980 to "
            "2099"},
        Bad{"speed", "0", "speed: '0' is not accepted; use period, turbo or a factor from 0.01 to 1000"},
        Bad{"speed", "fast", "speed: 'fast' is not accepted; use period, turbo or a factor from 0.01 to 1000"},
        Bad{"until", "-1", "until: '-1' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"until", "20s", "until: '20s' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"until", "nan", "until: 'nan' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"until", "1e10", "until: '1e10' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"until", "1000000000.00000001",
            "until: '1000000000.00000001' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"until", " 2", "until: ' 2' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"until", "0x10", "until: '0x10' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"until", "1\n", "until: '1\\n' is not accepted; use a number of emulated seconds, 0 or more"},
        // The runner's reason, under the page's name for the setting.
        Bad{"keys", "p",
            "keys: 'p': expected SECONDS:KEY; use SECONDS:KEY items such as 1.5:p 2:<esc> 3.25:<shift+f1>"},
        Bad{"keys", "1:<nokey>",
            "keys: '1:<nokey>': unknown key name 'nokey'; use SECONDS:KEY items such as 1.5:p 2:<esc> "
            "3.25:<shift+f1>"},
        // A NUL inside a value is no end of it.
        Bad{"adapter", "vga\0junk"s,
            "adapter: 'vga\\x00junk' is not accepted; use vga, ega, ega64, cga, hercules or egamono"},
        Bad{"speed", "2\0junk"s,
            "speed: '2\\x00junk' is not accepted; use period, turbo or a factor from 0.01 to 1000"},
        Bad{"clock", "1991-05-17T12:00:00\0junk"s,
            "clock: '1991-05-17T12:00:00\\x00junk' is not accepted; use YYYY-MM-DDTHH:MM:SS, a date and time from "
            "1980 to 2099"},
        Bad{"until", "20\0"s, "until: '20\\x00' is not accepted; use a number of emulated seconds, 0 or more"},
        Bad{"keys", "1:p\0"s,
            "keys: '1:p\\x00' is not accepted; use SECONDS:KEY items such as 1.5:p 2:<esc> 3.25:<shift+f1>"},
        Bad{"args", "9\0junk"s, "args: '9\\x00junk' is not accepted; use program arguments separated by spaces"}),
    case_name::numbered_by(bad_name));

// Values far longer than any address a person or a shared link makes, each
// refused with its setting's line before any parser sees it.
TEST(PageSettings, OverlongValuesAreRefused) {
    // Three cases are 65,537 bytes long, one past the bound; the others run to 1.5 million bytes
    // or more.
    const struct {
        const char* name;
        std::string value;
        const char* line_start;
    } cases[] = {
        {"keys", repeated("1:p ", 400'000), "keys: '1:p 1:p "}, {"until", std::string(1'500'000, '1'), "until: '111"},
        {"speed", std::string(1'500'000, '2'), "speed: '222"},  {"args", std::string(65'537, '9'), "args: '999"},
        {"adapter", std::string(65'537, 'v'), "adapter: 'vvv"}, {"clock", std::string(65'537, '1'), "clock: '111"},
    };
    for (const auto& c : cases) {
        web::PageSettings s;
        try {
            web::apply_query_setting(s, c.name, c.value);
            // ADD_FAILURE records the fault and lets the loop go on to the other settings, where
            // FAIL would leave the test.
            ADD_FAILURE() << c.name << " of " << c.value.size() << " bytes was accepted";
        } catch (const settings::SettingError& e) {
            const std::string line = e.what();
            // rfind with position 0 can match only at the very start, so this is a "starts with"
            // test that does not search the rest of the line.
            EXPECT_EQ(line.rfind(c.line_start, 0), 0u) << line;
            EXPECT_NE(line.find("' is longer than 65536 bytes; use "), std::string::npos) << line;
            // The values run up to 1.6 million bytes, so a line this short proves that the message
            // quotes only a part of them.
            EXPECT_LT(line.size(), 400u) << c.name;
        }
    }
    // At the bound of 65536 bytes: as many words as fit, more than a 16-bit count holds.
    EXPECT_EQ(apply({{"args", repeated("9 ", 32'768)}}).args.size(), 32'768u);
    // All 16,384 items name the same key at the same second, and each must be kept: equal items
    // are not merged.
    EXPECT_EQ(apply({{"keys", repeated("1:p ", 16'384)}}).keys.size(), 16'384u);
    web::PageSettings s;
    // Names the page does not know stay alone, however long.
    EXPECT_NO_THROW(web::apply_query_setting(s, "utm_source", std::string(1'500'000, 'x')));
}

}  // namespace
