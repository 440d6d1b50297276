/*
 * Checks which front end is chosen from the video setting and from whether the host has a display
 * and a terminal. Each row of the table becomes one test, named from its three inputs by
 * choice_name, which also describes the row when it fails. A separate test covers the text given
 * when the auto setting finds neither.
 */
#include <gtest/gtest.h>

#include "case_name.hpp"
#include "frontends/common/front_end_choice.hpp"

namespace {

using frontends::FrontEnd;
using settings::VideoSetting;

struct ChoiceCase {
    VideoSetting setting;
    bool display, terminal;
    FrontEnd expected;
};

std::string choice_name(const ChoiceCase& c) {
    const char* setting = c.setting == VideoSetting::auto_    ? "auto"
                          : c.setting == VideoSetting::window ? "window"
                                                              : "terminal";
    return std::string(setting) + (c.display ? "_display" : "_no_display") +
           (c.terminal ? "_terminal" : "_no_terminal");
}

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << choice_name(c); }

class FrontEndChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FrontEndChoice, FollowsTheSettingAndWhatTheHostHas) {
    const auto& c = GetParam();
    EXPECT_EQ(frontends::choose_front_end(c.setting, c.display, c.terminal), c.expected);
}

// Under auto_ a display wins even when there is also a terminal. An explicit setting has no
// fallback: window with only a terminal gives none, and so does terminal with only a display.
INSTANTIATE_TEST_SUITE_P(Table, FrontEndChoice,
                         testing::Values(ChoiceCase{VideoSetting::auto_, true, true, FrontEnd::window},
                                         ChoiceCase{VideoSetting::auto_, true, false, FrontEnd::window},
                                         ChoiceCase{VideoSetting::auto_, false, true, FrontEnd::terminal},
                                         ChoiceCase{VideoSetting::auto_, false, false, FrontEnd::none},
                                         ChoiceCase{VideoSetting::window, false, true, FrontEnd::none},
                                         ChoiceCase{VideoSetting::window, true, false, FrontEnd::window},
                                         ChoiceCase{VideoSetting::terminal, true, true, FrontEnd::terminal},
                                         ChoiceCase{VideoSetting::terminal, true, false, FrontEnd::none}),
                         case_name::by(choice_name));

// The table's tests run under the suite name Table/FrontEndChoice, so this plain TEST can reuse
// the fixture's name.
TEST(FrontEndChoice, ReasonWhenNothingCanShowIt) {
    EXPECT_EQ(frontends::no_front_end_reason(VideoSetting::auto_), "no display and no terminal");
}

}  // namespace
