// Which video drivers SDL is left to try: Wayland only where libwayland can reach
// a compositor at all, which is where it says nothing when SDL probes for one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "frontends/window/video_drivers.hpp"

namespace {

struct Reach {
    const char* name;
    std::map<std::string, std::string> env;
    bool reachable;
};

void PrintTo(const Reach& c, std::ostream* os) { *os << c.name; }

class WaylandReach : public ::testing::TestWithParam<Reach> {};

TEST_P(WaylandReach, AsLibwaylandFindsItsSocket) {
    const Reach& c = GetParam();
    const auto lookup = [&c](const char* name) -> const char* {
        const auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(window::wayland_reachable(lookup), c.reachable) << c.name;
}

const Reach reach_cases[] = {
    {"nothing set: wayland-0 in no folder", {}, false},
    {"an X session without XDG_RUNTIME_DIR", {{"DISPLAY", ":0"}}, false},
    {"XDG_RUNTIME_DIR: wayland-0 there", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, true},
    {"a Wayland session", {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"WAYLAND_DISPLAY", "wayland-1"}}, true},
    {"WAYLAND_DISPLAY without its folder", {{"WAYLAND_DISPLAY", "wayland-1"}}, false},
    {"XDG_RUNTIME_DIR empty", {{"XDG_RUNTIME_DIR", ""}}, false},
    {"XDG_RUNTIME_DIR not absolute", {{"XDG_RUNTIME_DIR", "run/user/1000"}}, false},
    {"WAYLAND_DISPLAY an absolute path", {{"WAYLAND_DISPLAY", "/tmp/compositor.sock"}}, true},
    {"WAYLAND_DISPLAY empty, no folder", {{"WAYLAND_DISPLAY", ""}}, false},
    {"WAYLAND_SOCKET handed over", {{"WAYLAND_SOCKET", "5"}}, true},
    // libwayland refuses a bad one by itself, quietly.
    {"WAYLAND_SOCKET set but empty", {{"WAYLAND_SOCKET", ""}}, true},
};

INSTANTIATE_TEST_SUITE_P(Environments, WaylandReach, ::testing::ValuesIn(reach_cases), case_name::by(&Reach::name));

TEST(DriversExcept, KeepsSdlsOrderLessTheOne) {
    // Debian 12's SDL 2.26 has these, in this order.
    const std::vector<std::string> debian = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
    EXPECT_EQ(window::drivers_except(debian, "wayland"), "x11,KMSDRM,offscreen,dummy,evdev");
    EXPECT_EQ(window::drivers_except(debian, "kmsdrm"), "x11,wayland,offscreen,dummy,evdev");
    EXPECT_EQ(window::drivers_except({"wayland", "x11"}, "wayland"), "x11");
    EXPECT_EQ(window::drivers_except({"x11"}, "wayland"), "x11");
    EXPECT_EQ(window::drivers_except({"wayland"}, "wayland"), "");
    EXPECT_EQ(window::drivers_except({}, "wayland"), "");
    // A name that only begins like it stays.
    EXPECT_EQ(window::drivers_except({"waylandx", "x11"}, "wayland"), "waylandx,x11");
}

}  // namespace
