#include <gtest/gtest.h>

#include "capture_options.hpp"

namespace {

capture::Options parse(std::vector<std::string> args) { return capture::parse_options(args, pc::Settings{}); }

TEST(CaptureOptions, ValuesAndProgramArguments) {
    const auto o = parse({"--adapter",
                          "ega",
                          "--clock=1991-05-17T12:00:00",
                          "--speed",
                          "turbo",
                          "--until",
                          "2.5",
                          "--keys",
                          "1:p 2:<esc>",
                          "--png",
                          "a.png",
                          "--dump",
                          "a.bin",
                          "--trace",
                          "t.txt",
                          "--trace-only",
                          "line,setcolor",
                          "--",
                          "9",
                          "--until",
                          "b"});
    EXPECT_EQ(o.settings.adapter, pc::Adapter::ega);
    ASSERT_TRUE(o.settings.clock);
    EXPECT_EQ(o.settings.clock->hour, 12);
    EXPECT_EQ(o.settings.speed.kind, pc::Speed::Kind::turbo);
    EXPECT_DOUBLE_EQ(o.until_seconds, 2.5);
    EXPECT_EQ(o.keys, "1:p 2:<esc>");
    EXPECT_EQ(*o.png, "a.png");
    EXPECT_EQ(*o.dump, "a.bin");
    EXPECT_EQ(*o.trace, "t.txt");
    EXPECT_EQ(*o.trace_only, "line,setcolor");
    EXPECT_EQ(o.program_args, (std::vector<std::string>{"9", "--until", "b"}));
}

TEST(CaptureOptions, EnvironmentSettingsAreTheDefaults) {
    pc::Settings base;
    base.adapter = pc::Adapter::ega64;
    EXPECT_EQ(capture::parse_options({}, base).settings.adapter, pc::Adapter::ega64);
    EXPECT_EQ(capture::parse_options({"--adapter", "vga"}, base).settings.adapter, pc::Adapter::vga);
    EXPECT_DOUBLE_EQ(capture::parse_options({}, base).until_seconds, 10.0);
}

class BadOption : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadOption, IsRejectedWithAReason) {
    try {
        parse(GetParam());
        FAIL();
    } catch (const pc::SettingError& e) { EXPECT_GT(std::string(e.what()).size(), 10u); }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadOption,
    testing::Values(std::vector<std::string>{"--adapter", "svga"}, std::vector<std::string>{"--until", "-1"},
                    std::vector<std::string>{"--until", "soon"}, std::vector<std::string>{"--until"},
                    std::vector<std::string>{"--keys", "1:<bogus>"},
                    std::vector<std::string>{"--trace-only", "line,draw"}, std::vector<std::string>{"--speed", "0"},
                    std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"9"}));

}  // namespace
