/*
 * Feeds short key scripts to headless::parse_key_script and checks the timed keys it returns, with
 * no machine running. One table pairs single items with the keystroke or break they must give,
 * another lists items that must throw pc::SettingError, and a separate test covers the order of
 * several items.
 */
#include <gtest/gtest.h>

#include "frontends/headless/headless_run.hpp"
#include "platform/machine/settings.hpp"

namespace {

// For a break row only the time and the flag count; its key is left empty and not compared.
struct ScriptCase {
    const char* script;
    std::int64_t time_ns;
    bool is_break;
    pc::Keystroke key;
};

class KeyScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScript, ItemBecomesThePcKeystroke) {
    const auto keys = headless::parse_key_script(GetParam().script);
    // Must stop here on a wrong count, because keys[0] is read next.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].time_ns, GetParam().time_ns);
    EXPECT_EQ(keys[0].is_break, GetParam().is_break);
    if (!GetParam().is_break) { EXPECT_EQ(keys[0].key, GetParam().key) << GetParam().script; }
}

// Times are seconds in the script and nanoseconds in the result: 1.5 becomes 1'500'000'000. A #
// with digits gives a character code, so #27 is Esc with its scan code 0x01 and #200 has scan code
// 0, while a lone # or < is that character itself.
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
                                         ScriptCase{"1:<ctrl+break>", 1'000'000'000, true, {}}));

TEST(KeyScript, ItemsAreSortedByTimeKeepingTheOrderOfEqualTimes) {
    // Two spaces and a tab both separate items. The two items at 1 s keep their script order, so
    // the result is a, c, b.
    const auto keys = headless::parse_key_script("2:b  1:a\t1:c");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key.ascii, 'a');
    EXPECT_EQ(keys[1].key.ascii, 'c');
    EXPECT_EQ(keys[2].key.ascii, 'b');
}

class BadKeyScript : public testing::TestWithParam<const char*> {};

TEST_P(BadKeyScript, IsRejected) {
    EXPECT_THROW(headless::parse_key_script(GetParam()), pc::SettingError) << GetParam();
}

// The rows include a missing time or key, a negative time, two characters after the colon, unknown
// names and #256, one above the largest byte. The name print_screen is refused although pc::PcKey
// has such a key.
INSTANTIATE_TEST_SUITE_P(Items, BadKeyScript,
                         testing::Values("p", "1:", ":p", "x:p", "-1:p", "1:pp", "1:<nokey>", "1:<hyper+a>", "1:#256",
                                         "1:#x", "1:<print_screen>"));

}  // namespace
