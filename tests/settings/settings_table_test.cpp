// Every setting read in one place: the values each takes, the one line for a bad
// one, and the README's table made from the same entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "settings/echo_value.hpp"
#include "settings/setting_error.hpp"
#include "settings/settings_table.hpp"
#include "settings/settings_text.hpp"

namespace {

namespace fs = std::filesystem;
using settings::AllSettings;
using settings::ColourTier;
using settings::PresentSetting;
using settings::VideoSetting;

using Env = std::map<std::string, std::string>;

// Reads the settings from a map, so that no test depends on the environment it runs in. A name
// missing from the map gives a null pointer and one set to "" gives an empty string, which keeps
// unset and empty apart for the code under test. The pointers handed out belong to the map's
// strings, so they hold only while env lives; a map written in the call lasts until the end of
// that full expression.
AllSettings from(const Env& env, bool runner_only = false) {
    return settings::settings_from_environment(
        [&](const char* n) -> const char* {
            auto it = env.find(n);
            return it == env.end() ? nullptr : it->second.c_str();
        },
        runner_only);
}

// Hands back a reference to the entry itself, so the table has to outlive the call. An unknown
// name throws std::logic_error, which is not the SettingError the tests expect and so shows up as
// a failure.
const settings::SettingEntry& entry(std::string_view name) {
    for (const auto& e : settings::settings_table())
        if (e.name == name) return e;
    throw std::logic_error("no setting " + std::string(name));
}

TEST(SettingsTable, DefaultsWhenUnsetOrEmpty) {
    // Set but empty must count as unset. The second map leaves out most settings, so it also shows
    // that empty and absent ones can be mixed.
    for (const Env& env : {Env{}, Env{{"FACETRAGLASS_ADAPTER", ""},
                                      {"FACETRAGLASS_VIDEO", ""},
                                      {"FACETRAGLASS_SHOTS", ""},
                                      {"XSCREENSAVER_WINDOW", ""}}}) {
        const AllSettings s = from(env);
        EXPECT_EQ(s.pc.adapter, pc::Adapter::vga);
        EXPECT_FALSE(s.pc.clock);
        EXPECT_EQ(s.pc.speed.kind, pc::Speed::Kind::period);
        EXPECT_EQ(s.video, VideoSetting::auto_);
        EXPECT_FALSE(s.fullscreen);
        EXPECT_EQ(s.present, PresentSetting::auto_);
        EXPECT_FALSE(s.show_fps);
        // With neither COLORTERM nor TERM in the map there is nothing to tell what the terminal
        // can do, and the answer is the 16-colour tier.
        EXPECT_EQ(s.colours, ColourTier::ansi16);
        EXPECT_FALSE(s.adopt_window);
        EXPECT_EQ(s.shots_folder, "");
    }
}

TEST(SettingsTable, AcceptedValues) {
    // The shots setting refuses a folder that does not exist or cannot be written to, so the test
    // needs a real one.
    const fs::path tmp = fs::temp_directory_path();
    // All ten are given in one call, which also shows that reading one does not disturb another.
    const AllSettings s = from({{"FACETRAGLASS_ADAPTER", "ega64"},
                                {"FACETRAGLASS_CLOCK", "1991-05-17T12:00:00"},
                                {"FACETRAGLASS_SPEED", "2.5"},
                                {"FACETRAGLASS_VIDEO", "terminal"},
                                {"FACETRAGLASS_FULLSCREEN", "1"},
                                {"FACETRAGLASS_PRESENT", "surface"},
                                {"FACETRAGLASS_FPS", "1"},
                                {"FACETRAGLASS_COLORS", "256"},
                                {"XSCREENSAVER_WINDOW", "0x40000C"},
                                {"FACETRAGLASS_SHOTS", tmp.string()}});
    EXPECT_EQ(s.pc.adapter, pc::Adapter::ega64);
    // This has to be an ASSERT: the next line reads through the clock, so the test must stop here
    // if there is none.
    ASSERT_TRUE(s.pc.clock);
    EXPECT_EQ(s.pc.clock->day, 17);
    EXPECT_EQ(s.pc.speed.kind, pc::Speed::Kind::factor);
    EXPECT_DOUBLE_EQ(s.pc.speed.factor, 2.5);
    EXPECT_EQ(s.video, VideoSetting::terminal);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.present, PresentSetting::surface);
    EXPECT_TRUE(s.show_fps);
    EXPECT_EQ(s.colours, ColourTier::palette256);
    EXPECT_EQ(s.adopt_window, 0x40000Cul);
    EXPECT_EQ(s.shots_folder, tmp.string());

    // A variable holds one value at a time, so the other accepted words need calls of their own.
    // "0" is an accepted way to say off, not merely the absence of "1".
    EXPECT_EQ(from({{"FACETRAGLASS_VIDEO", "window"}}).video, VideoSetting::window);
    EXPECT_EQ(from({{"FACETRAGLASS_PRESENT", "gpu"}}).present, PresentSetting::gpu);
    EXPECT_FALSE(from({{"FACETRAGLASS_FULLSCREEN", "0"}}).fullscreen);
    EXPECT_FALSE(from({{"FACETRAGLASS_FPS", "0"}}).show_fps);
}

// Both cases of the prefix and of the hex digits are taken. A leading zero does not mean octal:
// "0123" is 123, where octal would give 83. 0xFFFFFFFF is the largest id taken, in either
// notation.
TEST(SettingsTable, WindowIdsAsXscreensaverWritesThem) {
    const struct {
        const char* text;
        unsigned long id;
    } cases[] = {{"0x40000C", 0x40000Cul},     {"0x40000c", 0x40000Cul},     {"0X1", 1ul},   {"4194316", 4194316ul},
                 {"0xFFFFFFFF", 0xFFFFFFFFul}, {"4294967295", 0xFFFFFFFFul}, {"0123", 123ul}};
    for (const auto& c : cases) EXPECT_EQ(from({{"XSCREENSAVER_WINDOW", c.text}}).adopt_window, c.id) << c.text;
}

// Without the setting, COLORTERM is tried for "truecolor" or "24bit"; an empty or other value such
// as "yes" leaves the choice to TERM, where the 256color names give the palette. With the setting,
// the terminal's own claims no longer count, whether they promise more or less.
TEST(SettingsTable, ColoursFromTheTerminalUnlessSet) {
    const struct {
        const char* colorterm;
        const char* term;
        const char* setting;
        ColourTier want;
    } cases[] = {
        {"truecolor", "xterm-256color", nullptr, ColourTier::direct24},
        {"24bit", "xterm", nullptr, ColourTier::direct24},
        {nullptr, "xterm-256color", nullptr, ColourTier::palette256},
        {"", "tmux-256color", nullptr, ColourTier::palette256},
        {"yes", "screen-256color", nullptr, ColourTier::palette256},
        {nullptr, "xterm", nullptr, ColourTier::ansi16},
        {nullptr, "linux", nullptr, ColourTier::ansi16},
        {nullptr, nullptr, nullptr, ColourTier::ansi16},
        // The setting wins both ways.
        {"truecolor", "xterm-256color", "16", ColourTier::ansi16},
        {nullptr, "vt100", "24bit", ColourTier::direct24},
        {"truecolor", nullptr, "256", ColourTier::palette256},
    };
    for (const auto& c : cases) {
        Env env;
        // A null pointer leaves the variable out of the map altogether, so the rows can tell an
        // absent COLORTERM from an empty one.
        if (c.colorterm) env["COLORTERM"] = c.colorterm;
        if (c.term) env["TERM"] = c.term;
        if (c.setting) env["FACETRAGLASS_COLORS"] = c.setting;
        EXPECT_EQ(from(env).colours, c.want) << (c.colorterm ? c.colorterm : "-") << " " << (c.term ? c.term : "-")
                                             << " " << (c.setting ? c.setting : "-");
    }
}

struct BadCase {
    const char* name;
    std::string value;
};

// Some of the values are 100000 characters long or hold control characters, so they are shortened
// and escaped before they reach the test's output.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name << "='" << settings::echo_value(c.value) << "'"; }

class BadSetting : public testing::TestWithParam<BadCase> {};

TEST_P(BadSetting, IsOneLineNamingItAndWhatItAccepts) {
    const BadCase& c = GetParam();
    try {
        // Nothing else is set, so an error can only come from this one value.
        from({{c.name, c.value}});
        FAIL() << c.name << " accepted '" << c.value << "'";
    } catch (const settings::SettingError& e) {
        const std::string msg = e.what();
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the setting's name, a colon and an opening quote.
        EXPECT_EQ(msg.rfind(std::string(c.name) + ": '", 0), 0u) << msg;
        // The entry's text carries backquotes for the README's table. The message shows it without
        // them, so they are taken out before the comparison.
        EXPECT_NE(msg.find("; use " + settings::plain_text(entry(c.name).values)), std::string::npos) << msg;
        // The shared values hold a newline, a carriage return and an escape character; any of them
        // echoed raw would break the line or act on the terminal.
        EXPECT_EQ(msg.find_first_of("\n\r\x1b"), std::string::npos) << msg;
        // One value is 100000 digits long, so the message stays this short only if the echo is
        // cut.
        EXPECT_LT(msg.size(), 300u) << msg;
    }
}

// Filled in before main runs, so settings_table() must work by then without relying on globals
// that another source file sets up.
const std::vector<BadCase> bad_values = [] {
    std::vector<BadCase> cases;
    // What no setting takes: spaces, controls, a long value, bytes that are not UTF-8.
    const std::vector<std::string> for_all = {" ", "\n", "x\ry", "\x1b[2J", std::string(100000, '9'), "\xff\xfe"};
    // Pairs every entry with each of the six values, so a setting added to the table is tested
    // here without further work, and one that took free text would fail. The row keeps only a
    // pointer to the name, which therefore has to be null-terminated and outlive the rows.
    for (const auto& e : settings::settings_table())
        for (const auto& v : for_all) cases.push_back({e.name.data(), v});
    // Near misses for each setting. "truecolor" is a word for COLORTERM and not for this program's
    // own setting. For the window id, 0x100000000 and 4294967296 are both 2^32, one past the
    // largest, and the twenty nines do not fit in 64 bits either. "0x0x1A", "0x-5" and "0x+1A"
    // check that only digits may follow the prefix. /dev/null exists but is not a folder.
    const std::vector<BadCase> own = {
        {"FACETRAGLASS_ADAPTER", "svga"},
        {"FACETRAGLASS_ADAPTER", " vga"},
        {"FACETRAGLASS_CLOCK", "1991-05-17"},
        {"FACETRAGLASS_SPEED", "0x10"},
        {"FACETRAGLASS_SPEED", " 2"},
        {"FACETRAGLASS_SPEED", "1e-30"},
        {"FACETRAGLASS_SPEED", "1e-16"},
        {"FACETRAGLASS_VIDEO", "sdl"},
        {"FACETRAGLASS_VIDEO", "Window"},
        {"FACETRAGLASS_VIDEO", "terminal "},
        {"FACETRAGLASS_FULLSCREEN", "bogus"},
        {"FACETRAGLASS_FULLSCREEN", "yes"},
        {"FACETRAGLASS_FULLSCREEN", "2"},
        {"FACETRAGLASS_FULLSCREEN", "01"},
        {"FACETRAGLASS_PRESENT", "nonsense"},
        {"FACETRAGLASS_PRESENT", "GPU"},
        {"FACETRAGLASS_PRESENT", "gpu "},
        {"FACETRAGLASS_PRESENT", "opengl"},
        {"FACETRAGLASS_FPS", "yes"},
        {"FACETRAGLASS_FPS", "2"},
        {"FACETRAGLASS_FPS", "01"},
        {"FACETRAGLASS_FPS", "1 "},
        {"FACETRAGLASS_COLORS", "truecolor"},
        {"FACETRAGLASS_COLORS", "8"},
        {"FACETRAGLASS_COLORS", "24BIT"},
        {"FACETRAGLASS_COLORS", "256 "},
        {"XSCREENSAVER_WINDOW", "0"},
        {"XSCREENSAVER_WINDOW", "0x"},
        {"XSCREENSAVER_WINDOW", "0x0"},
        {"XSCREENSAVER_WINDOW", "0x40000C "},
        {"XSCREENSAVER_WINDOW", " 0x40000C"},
        {"XSCREENSAVER_WINDOW", "window"},
        {"XSCREENSAVER_WINDOW", "-5"},
        {"XSCREENSAVER_WINDOW", "+5"},
        {"XSCREENSAVER_WINDOW", "0x-5"},
        {"XSCREENSAVER_WINDOW", "0x100000000"},
        {"XSCREENSAVER_WINDOW", "4294967296"},
        {"XSCREENSAVER_WINDOW", "1e3"},
        {"XSCREENSAVER_WINDOW", "0x40000G"},
        {"XSCREENSAVER_WINDOW", "12abc"},
        {"XSCREENSAVER_WINDOW", "0x0x1A"},
        {"XSCREENSAVER_WINDOW", "99999999999999999999"},
        {"XSCREENSAVER_WINDOW", "0x+1A"},
        {"FACETRAGLASS_SHOTS", "/no/such/folder"},
        {"FACETRAGLASS_SHOTS", "/dev/null"},
    };
    cases.insert(cases.end(), own.begin(), own.end());
    return cases;
}();

// Many rows share a setting's name and GoogleTest needs each test name to be unique, so the name
// alone would not do.
INSTANTIATE_TEST_SUITE_P(Values, BadSetting, testing::ValuesIn(bad_values), case_name::numbered_by(&BadCase::name));

TEST(SettingsTable, AFolderThatCannotBeWrittenToIsRefused) {
    // The process id keeps two runs at the same time from using, and removing, each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::chmod(dir.c_str(), 0500);
    // Root may write whatever the mode bits say, so the refusal cannot be provoked there. The
    // folder is removed first because GTEST_SKIP returns from the test.
    if (::access(dir.c_str(), W_OK) == 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    }
    // An EXPECT, not an ASSERT, so that a failure still goes on to the cleanup below.
    EXPECT_THROW(from({{"FACETRAGLASS_SHOTS", dir.string()}}), settings::SettingError);
    ::chmod(dir.c_str(), 0700);
    fs::remove_all(dir);
}

// In runner mode the bad FULLSCREEN and VIDEO values are passed over, while the same map read in
// full throws. The last line shows that the mode narrows which settings are read, not how
// strictly: a speed of "0" is still refused.
TEST(SettingsTable, TheRunnerReadsOnlyWhatItHonours) {
    const Env env{{"FACETRAGLASS_ADAPTER", "ega"}, {"FACETRAGLASS_FULLSCREEN", "bogus"}, {"FACETRAGLASS_VIDEO", "x"}};
    EXPECT_EQ(from(env, true).pc.adapter, pc::Adapter::ega);
    EXPECT_THROW(from(env, false), settings::SettingError);
    EXPECT_THROW(from({{"FACETRAGLASS_SPEED", "0"}}, true), settings::SettingError);
}

TEST(SettingsTable, EveryEntryIsComplete) {
    for (const auto& e : settings::settings_table()) {
        EXPECT_FALSE(e.values.empty()) << e.name;
        EXPECT_FALSE(e.default_value.empty()) << e.name;
        EXPECT_FALSE(e.help.empty()) << e.name;
        EXPECT_NE(e.parse, nullptr) << e.name;
        // A bar would split the README's table; an odd backquote would run code on into the next cell.
        for (std::string_view text : {e.values, e.default_value, e.help}) {
            EXPECT_EQ(text.find('|'), std::string_view::npos) << e.name;
            EXPECT_EQ(std::count(text.begin(), text.end(), '`') % 2, 0) << e.name << ": " << text;
        }
    }
}

// Binary mode keeps the line ends as they are on disk, since the table is compared byte for byte.
// A file that cannot be opened gives an empty string, which the caller has to check for.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SettingsTable, ReadmeHoldsTheTableAsGenerated) {
    const std::string readme = slurp(fs::path(SOURCE_DIR) / "README.md");
    ASSERT_FALSE(readme.empty());
    const std::string table = settings::settings_markdown_table();
    // The newlines on both sides pin the table to whole lines: it must start at the beginning of a
    // line and its last row must have nothing added to it.
    EXPECT_NE(readme.find("\n" + table + "\n"), std::string::npos)
        << "README.md's settings table differs from the settings table; put this in its place:\n"
        << table;
}

// The description starts at column 20. Up to "eleven" the first line is 20 + 55 = 75 characters,
// and " twelve" would make it 82, so that word moves down and is indented to the same column.
TEST(HelpItem, WrapsToEightyColumnsUnderItsColumn) {
    const std::string text =
        settings::help_item("--x N", "one two three four five six seven eight nine ten eleven twelve thirteen", 20);
    EXPECT_EQ(text,
              "  --x N             one two three four five six seven eight nine ten eleven\n"
              "                    twelve thirteen\n");
    // With its indent of two the name takes 26 columns and runs past column 20, so the description
    // starts on a line of its own. The backquotes are dropped, as help is plain text.
    EXPECT_EQ(settings::help_item("A_VERY_LONG_SETTING_NAME", "`a` or `b`", 20),
              "  A_VERY_LONG_SETTING_NAME\n                    a or b\n");
    for (const bool runner : {false, true}) {
        const std::string help = settings::settings_help(runner);
        std::size_t start = 0;
        // Steps from newline to newline, so end - start is a line's length without its newline.
        for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        EXPECT_EQ(help.find('`'), std::string::npos);
        EXPECT_EQ(help.find("FACETRAGLASS_ADAPTER") != std::string::npos, true);
        // The runner's help must leave out what the runner does not read, so VIDEO appears exactly
        // when runner is false, while ADAPTER appears in both.
        EXPECT_EQ(help.find("FACETRAGLASS_VIDEO") != std::string::npos, !runner);
    }
}

}  // namespace
