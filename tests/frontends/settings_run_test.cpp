// A bad setting through the real program: whichever front end would run, the one
// line for it comes first, with exit status 2, before anything is shown.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "case_name.hpp"

namespace {

namespace fs = std::filesystem;

struct RunCase {
    const char* env;      // settings, as a shell's assignments
    const char* setting;  // the one the line must name
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.env; }

class BadSettingRun : public testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        err_ = fs::temp_directory_path() / ("settings-run-" + std::to_string(::getpid()) + ".err");
    }
    void TearDown() override { fs::remove(err_); }
    fs::path err_;
};

TEST_P(BadSettingRun, ComesFirstAsOneLine) {
    // No terminal on standard input and output: the terminal front end could not run.
    for (const char* video : {"terminal", "window", "auto"}) {
        const std::string cmd =
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER FACETRAGLASS_VIDEO=") + video + " " +
            GetParam().env + " " + FACETRAGLASS_EXE + " 9 </dev/null >/dev/null 2>" + err_.string();
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << cmd;
        EXPECT_EQ(WEXITSTATUS(rc), 2) << cmd;
        std::ifstream in(err_);
        const std::string err(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(err.rfind(std::string("facetraglass: ") + GetParam().setting + ": '", 0), 0u) << cmd << "\n" << err;
        EXPECT_NE(err.find("; use "), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettingRun,
    testing::Values(RunCase{"FACETRAGLASS_FULLSCREEN=bogus FACETRAGLASS_PRESENT=nonsense", "FACETRAGLASS_FULLSCREEN"},
                    RunCase{"FACETRAGLASS_PRESENT=nonsense", "FACETRAGLASS_PRESENT"},
                    RunCase{"FACETRAGLASS_COLORS=8", "FACETRAGLASS_COLORS"},
                    RunCase{"XSCREENSAVER_WINDOW=0x", "XSCREENSAVER_WINDOW"},
                    RunCase{"FACETRAGLASS_SHOTS=/no/such/folder", "FACETRAGLASS_SHOTS"},
                    RunCase{"FACETRAGLASS_SPEED=1e-30", "FACETRAGLASS_SPEED"},
                    RunCase{"FACETRAGLASS_SPEED=1000.00000000000000000001", "FACETRAGLASS_SPEED"},
                    RunCase{"FACETRAGLASS_SPEED=0.00999999999999999999999", "FACETRAGLASS_SPEED"},
                    RunCase{"FACETRAGLASS_ADAPTER=\"$(printf 'vga\\nega')\"", "FACETRAGLASS_ADAPTER"}),
    case_name::by(&RunCase::env));

}  // namespace
