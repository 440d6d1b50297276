/*
 * Checks how the launcher reads its switches and how it finds the program to run. Tables of switch
 * lists go through parse_hack_switches: accepted lists are compared with the fields of the request
 * it returns, refused ones with the one-line text of the SwitchError it throws. The search tests
 * then check the order of paths from program_candidates and, with real files in a temporary
 * folder, the one find_program picks. The parsing tests share no state; the file tests build and
 * remove their own folder.
 */
#include "hack_switches.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "case_name.hpp"
#include "program_search.hpp"

namespace {

using Args = std::vector<std::string>;

using hack::Place;

// Everything after switches is the expected result. An empty {} for adapter or window_id means
// unset, and a row that stops early expects its own window and no choice about the frame rate.
struct MappingCase {
    Args switches;
    Args program_args;
    std::optional<std::string> adapter;
    std::optional<std::string> window_id;
    Place place = Place::own_window;
    // Three states: unset when no switch was given, true for -fps and false for -no-fps. Folding
    // unset into false would lose the caller's own setting.
    std::optional<bool> show_fps = {};
};

// GoogleTest finds this by its name and argument type, and shows the switch list in a failure
// instead of the raw bytes of the struct.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << testing::PrintToString(c.switches); }

class SwitchMapping : public ::testing::TestWithParam<MappingCase> {};

// All fields are compared in each row, so a switch that also disturbs an unrelated setting fails.
// A SwitchError thrown here is not caught and fails the test as well.
TEST_P(SwitchMapping, GivesTheProgramItsCommandLineAndSettings) {
    const MappingCase& c = GetParam();
    const hack::HackRequest r = hack::parse_hack_switches(c.switches);
    EXPECT_EQ(r.program_args, c.program_args);
    EXPECT_EQ(r.adapter, c.adapter);
    EXPECT_EQ(r.window_id, c.window_id);
    EXPECT_EQ(r.place, c.place);
    EXPECT_EQ(r.show_fps, c.show_fps);
    EXPECT_FALSE(r.help);
    EXPECT_FALSE(r.version);
}

// Rows that omit the place expect this value too; it is spelled out where the choice is the point
// or where a frame rate has to follow it.
constexpr Place own = Place::own_window;
constexpr Place saver = Place::xscreensaver_window;

// The program reads only each argument's first character: a digit is the speed
// (and skips the title), B a random background. A digit always goes, so the
// title is skipped even when no speed is chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchMapping,
    ::testing::Values(
        MappingCase{{}, {"9"}, {}, {}}, MappingCase{{"-root"}, {"9"}, {}, {}, saver},
        MappingCase{{"--root"}, {"9"}, {}, {}, saver}, MappingCase{{"-speed", "0"}, {"0"}, {}, {}},
        MappingCase{{"--speed", "4"}, {"4"}, {}, {}}, MappingCase{{"--speed=7"}, {"7"}, {}, {}},
        MappingCase{{"-speed", "3", "-speed", "8"}, {"8"}, {}, {}}, MappingCase{{"-background"}, {"9", "B"}, {}, {}},
        MappingCase{{"--background", "-speed", "2"}, {"2", "B"}, {}, {}},
        MappingCase{{"-adapter", "ega"}, {"9"}, "ega", {}}, MappingCase{{"--adapter", "ega64"}, {"9"}, "ega64", {}},
        MappingCase{{"-adapter=vga"}, {"9"}, "vga", {}}, MappingCase{{"-window-id", "0x40000C"}, {"9"}, {}, "0x40000C"},
        MappingCase{{"--window-id", "4194316"}, {"9"}, {}, "4194316"},
        MappingCase{{"--root", "--window-id", "0x1a00003", "--speed", "5", "--background", "--adapter", "ega"},
                    {"5", "B"},
                    "ega",
                    "0x1a00003",
                    saver},
        // -window and -root: the last one given chooses; -window-id wins over both.
        MappingCase{{"-window"}, {"9"}, {}, {}, own}, MappingCase{{"--window", "-root"}, {"9"}, {}, {}, saver},
        MappingCase{{"-root", "-window"}, {"9"}, {}, {}, own},
        MappingCase{{"-window", "-window-id", "0x2a"}, {"9"}, {}, "0x2a", own},
        // The frame rate: on, off, the last one given; unset leaves the caller's.
        MappingCase{{"-fps"}, {"9"}, {}, {}, own, true}, MappingCase{{"--fps", "--root"}, {"9"}, {}, {}, saver, true},
        MappingCase{{"-no-fps"}, {"9"}, {}, {}, own, false},
        MappingCase{{"-fps", "--no-fps"}, {"9"}, {}, {}, own, false},
        // Taken and left alone: the window is true colour whatever the visual.
        MappingCase{{"-install"}, {"9"}, {}, {}}, MappingCase{{"--noinstall"}, {"9"}, {}, {}},
        MappingCase{{"-visual", "default"}, {"9"}, {}, {}}, MappingCase{{"--visual=TrueColor"}, {"9"}, {}, {}},
        MappingCase{{"-visual", "0x21"}, {"9"}, {}, {}}, MappingCase{{"-visual", "33"}, {"9"}, {}, {}},
        MappingCase{{"-root", "-install", "-visual", "best", "-speed", "6"}, {"6"}, {}, {}, saver}),
    case_name::numbered_by(&MappingCase::switches));

// xscreensaver's slider writes its value after -speed, and leaves the switch out
// at its default: each value is the program's speed digit, and none is the default.
struct SliderCase {
    std::optional<int> slider;  // unset: the slider at its default, no switch
    std::string digit;
};

// Used for the failure text and also, through case_name::by, for the test names, so both call a
// case by its digit or by default.
std::string slider_name(const SliderCase& c) { return c.slider ? std::to_string(*c.slider) : "default"; }

void PrintTo(const SliderCase& c, std::ostream* os) { *os << slider_name(c); }

class SpeedSlider : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SpeedSlider, GivesTheProgramItsSpeedDigit) {
    const SliderCase& c = GetParam();
    Args switches{"--root"};
    // The switch and its value go in as two arguments: a slider at 4 gives --root --speed 4. Unset
    // leaves just --root, which must yield 9, the same digit as a slider at 9.
    if (c.slider) switches.insert(switches.end(), {"--speed", std::to_string(*c.slider)});
    // The whole list is compared, so an extra argument such as B would fail too.
    EXPECT_EQ(hack::parse_hack_switches(switches).program_args, Args{c.digit});
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedSlider,
                         ::testing::Values(SliderCase{{}, "9"}, SliderCase{0, "0"}, SliderCase{1, "1"},
                                           SliderCase{2, "2"}, SliderCase{3, "3"}, SliderCase{4, "4"},
                                           SliderCase{5, "5"}, SliderCase{6, "6"}, SliderCase{7, "7"},
                                           SliderCase{8, "8"}, SliderCase{9, "9"}),
                         case_name::by(slider_name));

// message_part may be any piece of the message. Messages name the switch with one dash even when
// it was given with two: --adapter is answered with -adapter.
struct RefusalCase {
    Args switches;
    std::string message_part;  // the switch named, or the accepted values
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << testing::PrintToString(c.switches); }

class SwitchRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal must be a SwitchError; an exception of another type gets past the handler and fails
// the test.
TEST_P(SwitchRefusal, NamesTheSwitchAndWhatItAccepts) {
    const RefusalCase& c = GetParam();
    try {
        hack::parse_hack_switches(c.switches);
        FAIL() << "accepted";
    } catch (const hack::SwitchError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
        // The message must hold no line break at all, not even at its end.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
}

// A missing value, an empty one as in -speed= and a wrong one are separate rows, as are values
// given to switches that take none. Adapter names are case-sensitive: VGA is refused although vga
// is accepted. The program's own arguments, 9 and B, are not accepted as switches.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchRefusal,
    ::testing::Values(RefusalCase{{"-speed"}, "-speed: needs a value: 0..9"},
                      RefusalCase{{"-speed", "10"}, "-speed: '10' is not a speed: 0..9"},
                      RefusalCase{{"-speed", "x"}, "0..9"}, RefusalCase{{"-speed="}, "0..9"},
                      RefusalCase{{"-adapter", "cga"}, "-adapter: 'cga' is not an adapter: vga, ega or ega64"},
                      RefusalCase{{"-adapter", "VGA"}, "vga, ega or ega64"},
                      RefusalCase{{"--adapter"}, "-adapter: needs a value"},
                      RefusalCase{{"-window-id", "bogus"}, "-window-id: 'bogus' is not an X window id"},
                      RefusalCase{{"-window-id"}, "-window-id: needs a value: decimal or 0x"},
                      RefusalCase{{"-root=1"}, "-root: takes no value"},
                      RefusalCase{{"-fps=1"}, "-fps: takes no value"},
                      RefusalCase{{"-window=0x2a"}, "-window: takes no value"},
                      RefusalCase{{"-install=yes"}, "-install: takes no value"},
                      RefusalCase{{"-visual"}, "-visual: needs a value: a visual class such as default"},
                      RefusalCase{{"-visual", "bogus"}, "-visual: 'bogus' is not a visual: a visual class"},
                      RefusalCase{{"-visual", "0"}, "-visual: '0' is not a visual"},
                      RefusalCase{{"-delay", "10000"}, "-delay: the program keeps its own pace: use -speed 0..9"},
                      RefusalCase{{"--delay=0"}, "-delay: the program keeps its own pace"},
                      RefusalCase{{"-delay"}, "-delay: the program keeps its own pace"},
                      RefusalCase{{"-version=1"}, "-version: takes no value"},
                      RefusalCase{{"-mono"}, "'-mono' is not a switch: -window, -root, -window-id ID"},
                      RefusalCase{{"9"}, "'9' is not a switch"}, RefusalCase{{"B"}, "'B' is not a switch"},
                      RefusalCase{{"-"}, "'-' is not a switch"}, RefusalCase{{"---root"}, "'---root' is not a switch"},
                      RefusalCase{{""}, "'' is not a switch"}),
    case_name::numbered_by(&RefusalCase::switches));

// The id goes on as given into XSCREENSAVER_WINDOW; the launcher takes only what the
// program will: decimal or 0x and hex digits, the whole text, no sign, 32 bits, not 0.
struct WindowIdCase {
    std::string text;
    bool good;
};

void PrintTo(const WindowIdCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class WindowIdSwitch : public ::testing::TestWithParam<WindowIdCase> {};

// Both spellings must behave alike, with the value as the next argument and after an equals sign.
// For the empty text that means an empty argument and a switch that ends in the equals sign.
TEST_P(WindowIdSwitch, TakesOnlyAWholeUnsignedIdAndRefusesInTheOneLineForm) {
    const WindowIdCase& c = GetParam();
    for (const Args& switches : {Args{"-window-id", c.text}, Args{"--window-id=" + c.text}}) {
        if (c.good) {
            // Compared as text and not as a number: 0X1A and 0123 must come back exactly as typed.
            EXPECT_EQ(hack::parse_hack_switches(switches).window_id, c.text);
            continue;
        }
        try {
            hack::parse_hack_switches(switches);
            // Records the failure without leaving the test, so the second spelling is still tried.
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const hack::SwitchError& e) {
            // Here the full message is compared, with the refused text between the quotes
            // unchanged, including a leading or trailing space.
            EXPECT_EQ(std::string(e.what()), "-window-id: '" + c.text +
                                                 "' is not an X window id: decimal or 0x and hex digits, "
                                                 "such as 0x40000C");
        }
    }
}

// 4294967295 and 0xFFFFFFFF are the largest 32-bit values, and one more is refused. The
// twenty-digit values exceed 64 bits too, so a conversion that wraps or saturates must not let
// them in. 0x+1A and 0x0x1A cover number readers that accept a sign or a second prefix after the
// first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowIdSwitch,
    ::testing::Values(WindowIdCase{"123", true}, WindowIdCase{"0x1A", true}, WindowIdCase{"0x1a", true},
                      WindowIdCase{"0X1A", true}, WindowIdCase{"4294967295", true}, WindowIdCase{"0xFFFFFFFF", true},
                      WindowIdCase{"0123", true}, WindowIdCase{"", false}, WindowIdCase{"-1", false},
                      WindowIdCase{"+1", false}, WindowIdCase{"0x", false}, WindowIdCase{"12abc", false},
                      WindowIdCase{"99999999999999999999", false}, WindowIdCase{"0x99999999999999999999", false},
                      WindowIdCase{"0", false}, WindowIdCase{"0x0", false}, WindowIdCase{"4294967296", false},
                      WindowIdCase{"0x100000000", false}, WindowIdCase{"0x+1A", false}, WindowIdCase{"0x-1A", false},
                      WindowIdCase{"0x0x1A", false}, WindowIdCase{" 123", false}, WindowIdCase{"123 ", false},
                      WindowIdCase{"1e3", false}, WindowIdCase{"x1A", false}),
    case_name::numbered_by(&WindowIdCase::text));

TEST(SwitchEcho, AValueIsEchoedOnOneLine) {
    try {
        // The value holds a real line break and a real escape byte. They must come back as the
        // visible characters \n and \x1b, while the printable [2J after them stays as it is.
        hack::parse_hack_switches({"-adapter", "vga\nsvga\x1b[2J"});
        FAIL() << "accepted";
    } catch (const hack::SwitchError& e) {
        EXPECT_EQ(std::string(e.what()), "-adapter: 'vga\\nsvga\\x1b[2J' is not an adapter: vga, ega or ega64");
    }
}

TEST(HackHelp, IsAskedForWithEitherSpelling) {
    EXPECT_TRUE(hack::parse_hack_switches({"-help"}).help);
    EXPECT_TRUE(hack::parse_hack_switches({"--help"}).help);
}

TEST(HackVersion, IsAskedForWithEitherSpelling) {
    EXPECT_TRUE(hack::parse_hack_switches({"-version"}).version);
    EXPECT_TRUE(hack::parse_hack_switches({"--version"}).version);
    // The flag must stay off when other switches are given.
    EXPECT_FALSE(hack::parse_hack_switches({"--root"}).version);
}

TEST(ProgramCandidates, InstalledPrefixFirstThenBesideThenPath) {
    const auto c =
        hack::program_candidates("/usr/libexec/xscreensaver/facetraglass", "../../bin", "/usr/local/bin::/usr/bin");
    // The .. parts stay in the path, because path comparison goes element by element and resolves
    // nothing. The empty element between the two colons of PATH stands for the current folder and
    // gives ./facetraglass, in its place between the other two.
    const std::vector<std::filesystem::path> want{
        "/usr/libexec/xscreensaver/../../bin/facetraglass", "/usr/libexec/xscreensaver/facetraglass",
        "/usr/local/bin/facetraglass", "./facetraglass", "/usr/bin/facetraglass"};
    EXPECT_EQ(c, want);
}

// The launcher is installed as libexec/xscreensaver/facetraglass and xscreensaver
// puts that folder first on PATH: finding itself there would exec it over and over.
class ProgramSearch : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps the tests of this fixture apart.
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("hack_search_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left, since an old
        // bin/facetraglass would change the results.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "libexec/xscreensaver");
        std::filesystem::create_directories(root / "bin");
        std::filesystem::create_directories(root / "other");
        launcher = root / "libexec/xscreensaver/facetraglass";
        // The launcher must be runnable. Otherwise the search could pass over it for that reason,
        // and the test about skipping itself would prove nothing.
        make_executable(launcher);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The stream is a temporary, closed at the end of its statement, so the text is written before
    // the permissions change. The folder has to exist already, as opening a file creates none.
    static void make_executable(const std::filesystem::path& p) {
        std::ofstream(p) << "#!/bin/sh\n";
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    }
    std::filesystem::path root, launcher;
};

TEST_F(ProgramSearch, TakesTheProgramOfItsOwnPrefix) {
    make_executable(root / "bin/facetraglass");
    make_executable(root / "other/facetraglass");
    // The expected path has no .. in it, so the result must not be the raw candidate
    // libexec/xscreensaver/../../bin/facetraglass. The copy in other is runnable as well and loses
    // to the launcher's own prefix.
    EXPECT_EQ(hack::find_program(launcher, (root / "other").string()), root / "bin/facetraglass");
}

TEST_F(ProgramSearch, SkipsItselfOnPathAndFindsTheNextOne) {
    make_executable(root / "other/facetraglass");
    // bin is empty here, so the search must fall through to PATH, where the first match is the
    // launcher itself and the second is the program.
    const std::string path = (root / "libexec/xscreensaver").string() + ":" + (root / "other").string();
    EXPECT_EQ(hack::find_program(launcher, path), root / "other/facetraglass");
}

TEST_F(ProgramSearch, PassesOverFilesThatCannotRun) {
    std::ofstream(root / "bin/facetraglass") << "not a program\n";
    // This replaces the permissions, leaving no execute bit, so the file exists at the preferred
    // place but cannot be run.
    std::filesystem::permissions(root / "bin/facetraglass", std::filesystem::perms::owner_read);
    // Folders normally carry execute bits, so a test of permissions alone would accept this one.
    std::filesystem::create_directories(root / "other/facetraglass");  // a folder of that name
    const std::string path = (root / "libexec/xscreensaver").string() + ":" + (root / "other").string();
    // Each candidate fails for its own reason: no execute bit, the launcher itself, a folder. The
    // answer is then empty and not the launcher as a last resort.
    EXPECT_EQ(hack::find_program(launcher, path), std::nullopt);
}

}  // namespace
