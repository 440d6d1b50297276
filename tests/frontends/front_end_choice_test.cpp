#include <gtest/gtest.h>

#include "frontends/common/front_end_choice.hpp"

namespace {

using frontends::FrontEnd;
using settings::VideoSetting;

struct ChoiceCase {
    VideoSetting setting;
    bool display, terminal;
    FrontEnd expected;
};

class FrontEndChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FrontEndChoice, FollowsTheSettingAndWhatTheHostHas) {
    const auto& c = GetParam();
    EXPECT_EQ(frontends::choose_front_end(c.setting, c.display, c.terminal), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FrontEndChoice,
                         testing::Values(ChoiceCase{VideoSetting::auto_, true, true, FrontEnd::window},
                                         ChoiceCase{VideoSetting::auto_, true, false, FrontEnd::window},
                                         ChoiceCase{VideoSetting::auto_, false, true, FrontEnd::terminal},
                                         ChoiceCase{VideoSetting::auto_, false, false, FrontEnd::none},
                                         ChoiceCase{VideoSetting::window, false, true, FrontEnd::none},
                                         ChoiceCase{VideoSetting::window, true, false, FrontEnd::window},
                                         ChoiceCase{VideoSetting::terminal, true, true, FrontEnd::terminal},
                                         ChoiceCase{VideoSetting::terminal, true, false, FrontEnd::none}));

TEST(FrontEndChoice, ReasonWhenNothingCanShowIt) {
    EXPECT_EQ(frontends::no_front_end_reason(VideoSetting::auto_), "no display and no terminal");
}

}  // namespace
