// --help and --version through the real program: as whole arguments they print
// and exit 0 before any setting is read or anything is shown; every other
// argument keeps the old program's meaning, so with no display and no terminal
// the run ends on the line that nothing can be shown.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "case_name.hpp"

namespace {

namespace fs = std::filesystem;

enum class Prints { usage, version, nothing };

struct SwitchCase {
    const char* name;
    const char* args;  // as a shell's words
    Prints prints;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

const SwitchCase kSwitchCases[] = {
    {"help", "--help", Prints::usage},
    {"version", "--version", Prints::version},
    {"helpAfterSwitches", "7 b --help", Prints::usage},
    {"firstOfTheTwoWins", "--help --version", Prints::usage},
    {"versionFirst", "--version --help", Prints::version},
    {"helpBeforeDashes", "--help -- x", Prints::usage},
    {"helpAfterDashes", "-- --help", Prints::nothing},
    {"versionAfterDashes", "9 -- --version", Prints::nothing},
    {"longer", "--helpme", Prints::nothing},
    {"shortH", "-h", Prints::nothing},
    {"upperCase", "--HELP", Prints::nothing},
    {"withValue", "--help=x", Prints::nothing},
    {"oneDash", "-version", Prints::nothing},
    {"versionSuffix", "--version2", Prints::nothing},
    {"blankAfter", "'--help '", Prints::nothing},
    {"none", "", Prints::nothing},
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MainSwitches : public testing::TestWithParam<SwitchCase> {
protected:
    void SetUp() override { base_ = fs::temp_directory_path() / ("main-switches-" + std::to_string(::getpid())); }
    void TearDown() override {
        fs::remove(base_.string() + ".out");
        fs::remove(base_.string() + ".err");
    }
    // The program with no display and no terminal, so that nothing can open.
    int Run(const std::string& env, const std::string& args, std::string& out, std::string& err) {
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " " + FACETRAGLASS_EXE +
                                " " + args + " </dev/null >" + base_.string() + ".out 2>" + base_.string() + ".err";
        const int rc = std::system(cmd.c_str());
        out = Slurp(base_.string() + ".out");
        err = Slurp(base_.string() + ".err");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    fs::path base_;
};

TEST_P(MainSwitches, PrintOrKeepTheOldMeaning) {
    const SwitchCase& c = GetParam();
    // A bad setting too: --help and --version come before the settings are read.
    for (const char* env : {"FACETRAGLASS_VIDEO=auto", "FACETRAGLASS_SPEED=fast"}) {
        std::string out, err;
        const int status = Run(env, c.args, out, err);
        const bool bad_setting = std::string(env).find("fast") != std::string::npos;
        switch (c.prints) {
        case Prints::usage:
            EXPECT_EQ(status, 0) << env << "\n" << err;
            EXPECT_EQ(out.rfind("usage: facetraglass [switch...]\n", 0), 0u) << out;
            EXPECT_NE(out.find("man 6 facetraglass"), std::string::npos) << out;
            EXPECT_NE(out.find("FACETRAGLASS_SPEED"), std::string::npos) << out;
            EXPECT_EQ(err, "");
            break;
        case Prints::version:
            EXPECT_EQ(status, 0) << env << "\n" << err;
            EXPECT_EQ(out, "facetraglass " PROGRAM_VERSION "\n");
            EXPECT_EQ(err, "");
            break;
        case Prints::nothing:
            EXPECT_EQ(status, 2) << env;
            EXPECT_EQ(out, "");
            EXPECT_EQ(err, bad_setting ? "facetraglass: FACETRAGLASS_SPEED: 'fast' is not accepted; use period, turbo "
                                         "or a factor from 0.01 to 1000\n"
                                       : "facetraglass: no display and no terminal\n")
                << env;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MainSwitches, testing::ValuesIn(kSwitchCases), case_name::by(&SwitchCase::name));

// Text that cannot be written is an error, not a silent exit 0.
TEST(MainSwitchOutput, AFullDiskIsAnError) {
    for (const char* sw : {"--help", "--version"}) {
        const std::string cmd = std::string(FACETRAGLASS_EXE) + " " + sw + " >/dev/full 2>/dev/null";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << sw;
        EXPECT_EQ(WEXITSTATUS(rc), 2) << sw;
    }
}

}  // namespace
