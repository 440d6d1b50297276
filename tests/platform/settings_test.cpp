/*
 * Builds pc::Settings from made-up environments and checks the defaults, the accepted values and
 * the refused ones. Each test hands a map to from(), which wraps it as the lookup function that
 * settings_from_environment takes. Good values are checked field by field in the result; bad ones
 * must raise pc::SettingError, and the parameterized suite then checks the text of that error.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/machine/settings.hpp"

namespace {

using Env = std::map<std::string, std::string>;

// A name absent from the map yields nullptr, as getenv does for an unset variable. The pointer
// returned for a present name belongs to the string inside env, so it is good only while env
// lives; a map written in the call lasts until the full expression ends.
pc::Settings from(const Env& env) {
    return pc::settings_from_environment([&](const char* n) -> const char* {
        auto it = env.find(n);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(Settings, DefaultsAreVgaAtPeriodSpeedWithTheHostClock) {
    const pc::Settings s = from({});
    EXPECT_EQ(s.adapter, pc::Adapter::vga);
    EXPECT_EQ(s.speed.kind, pc::Speed::Kind::period);
    EXPECT_FALSE(s.clock.has_value());
}

TEST(Settings, AcceptedValues) {
    // The clock value is a leap day in a century year: 2000 divides by 400, so February has a
    // 29th. Its time is the last second of that day.
    const pc::Settings s = from({{"FACETRAGLASS_ADAPTER", "ega64"},
                                 {"FACETRAGLASS_CLOCK", "2000-02-29T23:59:59"},
                                 {"FACETRAGLASS_SPEED", "2.5"}});
    EXPECT_EQ(s.adapter, pc::Adapter::ega64);
    ASSERT_TRUE(s.clock);
    EXPECT_EQ(s.clock->year, 2000);
    EXPECT_EQ(s.clock->day, 29);
    EXPECT_EQ(s.clock->second, 59);
    EXPECT_EQ(s.speed.kind, pc::Speed::Kind::factor);
    EXPECT_DOUBLE_EQ(s.speed.factor, 2.5);
    EXPECT_EQ(from({{"FACETRAGLASS_SPEED", "turbo"}}).speed.kind, pc::Speed::Kind::turbo);
}

struct BadCase {
    const char* name;
    const char* value;
};

class BadSetting : public testing::TestWithParam<BadCase> {};

TEST_P(BadSetting, IsRejectedWithItsNameAndAcceptedValues) {
    // Only SettingError is caught, so another exception type escapes and fails the test as well.
    try {
        from({{GetParam().name, GetParam().value}});
        FAIL() << "accepted " << GetParam().value;
    } catch (const pc::SettingError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(GetParam().name), std::string::npos) << msg;
        EXPECT_NE(msg.find("use "), std::string::npos) << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos);
    }
}

// Most clock cases break one rule each: a space for the T, 29 February in 1991 (not a leap year),
// month 13, hour 24, a month without its leading zero.
INSTANTIATE_TEST_SUITE_P(Values, BadSetting,
                         testing::Values(BadCase{"FACETRAGLASS_ADAPTER", "svga"},
                                         BadCase{"FACETRAGLASS_ADAPTER", "VGA"},
                                         BadCase{"FACETRAGLASS_CLOCK", "1991-05-17 12:00:00"},
                                         BadCase{"FACETRAGLASS_CLOCK", "1991-02-29T12:00:00"},
                                         BadCase{"FACETRAGLASS_CLOCK", "1991-13-01T12:00:00"},
                                         BadCase{"FACETRAGLASS_CLOCK", "1991-05-17T24:00:00"},
                                         BadCase{"FACETRAGLASS_CLOCK", "1979-12-31T23:59:59"},
                                         BadCase{"FACETRAGLASS_CLOCK", "1991-5-17T12:00:00"},
                                         BadCase{"FACETRAGLASS_SPEED", "0"}, BadCase{"FACETRAGLASS_SPEED", "-2"},
                                         BadCase{"FACETRAGLASS_SPEED", "fast"}, BadCase{"FACETRAGLASS_SPEED", "2x"},
                                         BadCase{"FACETRAGLASS_SPEED", "nan"}));

}  // namespace
