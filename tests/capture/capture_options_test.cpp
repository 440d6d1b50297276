/*
 * Checks how the capture runner's command line becomes an Options value and which input is refused
 * with a SettingError. Most tests go through parse and look either at the resulting fields or at
 * the error's text, which must stay short, printable and on one line. Tests that need real files
 * or links make a folder named after the process id and remove it at the end. The last tests
 * compare the usage text with the settings table and with the manual page, so an option added in
 * one place has to be added in the others.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "capture_options.hpp"
#include "case_name.hpp"
#include "key_file.hpp"
#include "settings/echo_value.hpp"
#include "settings/setting_error.hpp"
#include "settings/settings_table.hpp"

namespace {

namespace fs = std::filesystem;

// Starts from a plain pc::Settings, so a test lists only the arguments it is about; the test of
// inherited settings calls parse_options itself.
capture::Options parse(std::vector<std::string> args) { return capture::parse_options(args, pc::Settings{}); }

TEST(CaptureOptions, ValuesAndProgramArguments) {
    // Both spellings occur here, a value as the next argument and a value after '='. The second
    // "--until" comes after "--" and so belongs to the program: until_seconds must stay 2.5 and
    // not trip over "b".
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
                          "--gif",
                          "a.gif",
                          "--webp=a.webp",
                          "--fps",
                          "10",
                          "--",
                          "9",
                          "--until",
                          "b"});
    EXPECT_EQ(o.settings.adapter, pc::Adapter::ega);
    // An ASSERT, since the next check dereferences the clock and must not run without one.
    ASSERT_TRUE(o.settings.clock);
    EXPECT_EQ(o.settings.clock->hour, 12);
    EXPECT_EQ(o.settings.speed.kind, pc::Speed::Kind::turbo);
    EXPECT_DOUBLE_EQ(o.until_seconds, 2.5);
    EXPECT_EQ(o.keys, "1:p 2:<esc>");
    EXPECT_EQ(*o.png, "a.png");
    EXPECT_EQ(*o.dump, "a.bin");
    EXPECT_EQ(*o.trace, "t.txt");
    EXPECT_EQ(*o.trace_only, "line,setcolor");
    EXPECT_EQ(*o.gif, "a.gif");
    EXPECT_EQ(*o.webp, "a.webp");
    EXPECT_EQ(o.fps, 10);
    EXPECT_EQ(o.program_args, (std::vector<std::string>{"9", "--until", "b"}));
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
}

TEST(CaptureOptions, EnvironmentSettingsAreTheDefaults) {
    // An adapter set in the base survives an empty command line, while an option on the command
    // line overrides it.
    pc::Settings base;
    base.adapter = pc::Adapter::ega64;
    EXPECT_EQ(capture::parse_options({}, base).settings.adapter, pc::Adapter::ega64);
    EXPECT_EQ(capture::parse_options({"--adapter", "vga"}, base).settings.adapter, pc::Adapter::vga);
    EXPECT_DOUBLE_EQ(capture::parse_options({}, base).until_seconds, 10.0);
    EXPECT_EQ(capture::parse_options({}, base).fps, 25);
}

TEST(CaptureOptions, FpsIsAWholeNumberFromOneToFifty) {
    // "07" is read as decimal 7, and both ends of the range, 1 and 50, are accepted.
    for (const auto& [text, fps] : {std::pair{"1", 1}, {"25", 25}, {"50", 50}, {"07", 7}})
        EXPECT_EQ(parse({"--fps", text}).fps, fps) << text;
    // Just outside the range, then text that is not plain digits; the last value does not fit a
    // signed 64-bit integer, so an overflow must be refused too and not wrap into the range.
    for (const char* bad : {"0", "51", "x", "2.5", "-1", " 5", "", "1e1", "100000000000000000000"})
        EXPECT_THROW(parse({"--fps", bad}), settings::SettingError) << bad;
}

TEST(CaptureOptions, UntilTakesPlainSeconds) {
    // Both limits are included: 0 and 1000000000 seconds. The smallest step tried is a
    // microsecond.
    const struct {
        const char* text;
        double seconds;
    } cases[] = {{"0", 0}, {"2.5", 2.5}, {"10", 10}, {"0.000001", 1e-6}, {"1000000000", 1e9}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(parse({"--until", c.text}).until_seconds, c.seconds) << c.text;
}

// Each parameter is one whole command line that has to be refused.
class BadOption : public testing::TestWithParam<std::vector<std::string>> {};

// Passes each argument through echo_value because the cases include a newline, an escape byte and
// 100000 dashes, which would spoil a failure message if printed raw.
std::string shown(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : " ") + settings::echo_value(a);
    return out;
}

TEST_P(BadOption, IsOneLinePointingToHelp) {
    try {
        parse(GetParam());
        FAIL() << "accepted " << shown(GetParam());
    } catch (const settings::SettingError& e) {
        const std::string what = e.what();
        // The range check rejects a newline, which is what keeps the message on one line. The cast
        // matters where char is signed: a byte above 0x7F would otherwise be negative and count as
        // a control character.
        for (const char ch : what) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) << what;
        EXPECT_NE(what.find("(see --help)"), std::string::npos) << what;
        // With the argument of 100000 dashes this holds only if the message shortens what it
        // quotes.
        EXPECT_LT(what.size(), 300u) << what;
    }
}

// An option alone, such as "--until", lacks its value. "1000000000.00000001" exceeds the limit by
// less than a double can show at that size, so converting first and comparing afterwards would let
// it through. The pairs of outputs name one file in two spellings: "a" and "./a", or "d/../a" and
// "a", with no need for the files to exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOption,
    testing::Values(
        std::vector<std::string>{"--adapter", "svga"}, std::vector<std::string>{"--until", "-1"},
        std::vector<std::string>{"--until", "soon"}, std::vector<std::string>{"--until"},
        std::vector<std::string>{"--until", " 2"}, std::vector<std::string>{"--until", "0x10"},
        std::vector<std::string>{"--until", "1e3"}, std::vector<std::string>{"--until", "+2"},
        std::vector<std::string>{"--until", "inf"}, std::vector<std::string>{"--until", "nan"},
        std::vector<std::string>{"--until", "2."}, std::vector<std::string>{"--until", "1000000000.5"},
        std::vector<std::string>{"--until", "1000000000.00000001"}, std::vector<std::string>{"--until=\n"},
        std::vector<std::string>{"--speed", "0"}, std::vector<std::string>{"--speed", "1e-16"},
        std::vector<std::string>{"--speed", " 2"}, std::vector<std::string>{"--speed", "0x10"},
        std::vector<std::string>{"--clock", " 1991-05-17T12:00:0"}, std::vector<std::string>{"--keys", "1:<bogus>"},
        std::vector<std::string>{"--trace-only", "line,draw"}, std::vector<std::string>{"--frobnicate"},
        std::vector<std::string>{"--frob\nnicate"}, std::vector<std::string>{std::string(100000, '-')},
        std::vector<std::string>{"9"}, std::vector<std::string>{"--help=yes"},
        std::vector<std::string>{"--png", "a", "--dump", "a"}, std::vector<std::string>{"--png", "a", "--trace", "./a"},
        std::vector<std::string>{"--dump", "d/../a", "--trace", "a"},
        std::vector<std::string>{"--gif", "a", "--webp", "a"}, std::vector<std::string>{"--png", "a", "--gif", "./a"},
        std::vector<std::string>{"--fps", "0"}, std::vector<std::string>{"--fps", "51"},
        std::vector<std::string>{"--fps", "x"}, std::vector<std::string>{"--fps"}),
    case_name::numbered_by());

// Control characters in what the key script and the trace list quote, shown escaped.
INSTANTIATE_TEST_SUITE_P(ControlCharacters, BadOption,
                         testing::Values(std::vector<std::string>{"--trace-only", "line,\x1b[2J"},
                                         std::vector<std::string>{"--keys", "1:<\x1b[2J>"}),
                         case_name::numbered_by());

TEST(CaptureOptions, EachOutputNeedsAFileOfItsOwn) {
    const fs::path dir = fs::temp_directory_path() / ("capture-opts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path a = dir / "a", link = dir / "link";
    // The temporary stream closes at the end of the statement, so the file exists before the link
    // to it is made and parsed.
    std::ofstream(a) << "x";
    // Where a link can be made (mingw's library makes none on Windows).
    std::error_code no_link;
    fs::create_symlink(a, link, no_link);
    if (!no_link) { EXPECT_THROW(parse({"--png", a.string(), "--dump", link.string()}), settings::SettingError); }
    // Joining paths with '/' keeps the "." part, so this is a different string for the same file.
    EXPECT_THROW(parse({"--png", a.string(), "--trace", (dir / "." / "a").string()}), settings::SettingError);
    EXPECT_NO_THROW(parse({"--png", a.string(), "--dump", (dir / "b").string(), "--trace", (dir / "c").string()}));
    fs::remove_all(dir);
}

// Links that lead nowhere yet lead where the output will be made: two outputs that
// land on one new file are refused as one file named twice.
TEST(CaptureOptions, OutputsThatLandOnOneNewFileAreRefused) {
    const fs::path dir = fs::temp_directory_path() / ("capture-dangling-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    std::error_code no_link;
    // A relative target is looked up from the folder that holds the link, not from the working
    // directory, so d1.png leads to nowhere.png inside dir.
    fs::create_symlink("nowhere.png", dir / "d1.png", no_link);
    if (no_link) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no symbolic links here: " << no_link.message();
    }
    fs::create_symlink("nowhere.png", dir / "d2.png");
    fs::create_symlink("n2.png", dir / "d3.png");
    fs::create_symlink("d3.png", dir / "chain.png");                // a link to a link to nothing
    fs::create_symlink("../nowhere.png", dir / "sub" / "up.png");   // relative to the link's own folder
    fs::create_symlink(dir / "nowhere.png", dir / "absolute.png");  // to an absolute path
    fs::create_symlink("else.png", dir / "d4.png");
    const auto at = [&](const char* name) { return (dir / name).string(); };
    struct Case {
        std::string a, b;
        bool refused;
    };
    // chain.png goes through d3.png to n2.png, so links must be followed to their end. The last
    // two pairs lead to different files and must be accepted, which shows that a dangling link is
    // not refused merely for being one.
    const Case cases[] = {
        {at("d1.png"), at("d2.png"), true},
        {at("d3.png"), at("n2.png"), true},
        {at("n2.png"), at("chain.png"), true},
        {at("sub/up.png"), at("d1.png"), true},
        {at("absolute.png"), at("nowhere.png"), true},
        {at("d1.png"), at("d4.png"), false},
        {at("d3.png"), at("nowhere.png"), false},
    };
    for (const Case& c : cases) {
        bool refused = false;
        try {
            parse({"--png", c.a, "--gif", c.b});
        } catch (const settings::SettingError& e) {
            refused = true;
            // The error belongs to the later option of the two and quotes the path as it was
            // given, not the file the link leads to.
            EXPECT_EQ(std::string(e.what()), "--gif: '" + c.b +
                                                 "' is the file --png writes too; use a file of its own for each "
                                                 "output (see --help)");
        }
        EXPECT_EQ(refused, c.refused) << c.a << " and " << c.b;
    }
    // Parsing must find the clash without creating the target; a check that opened the files for
    // writing would leave nowhere.png here.
    EXPECT_FALSE(fs::exists(dir / "nowhere.png"));
    fs::remove_all(dir);
}

// Gives each test a folder of its own for key files; TearDown removes it even after a failed
// check.
class KeyScriptSource : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("capture-keys-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& name, const std::string& text) {
        // Binary mode keeps '\n' a single byte on Windows too, so the size on disk is exactly the
        // size of the text, as the limit tests need.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

// A script of `bytes` bytes: one key, padded with blanks.
std::string script_of(std::size_t bytes) {
    // resize also cuts, so `bytes` must be at least 3 to keep the key item whole.
    std::string s = "1:p";
    s.resize(bytes, ' ');
    return s;
}

TEST_F(KeyScriptSource, TheCommandLineTakesUpTo128KiB) {
    // 131072 bytes are accepted and 131073 refused, and the refusal has to point to the @FILE
    // form, which takes longer scripts.
    EXPECT_EQ(parse({"--keys", script_of(128 * 1024)}).keys.size(), 128u * 1024);
    try {
        parse({"--keys", script_of(128 * 1024 + 1)});
        FAIL() << "a script over 128 KiB was taken";
    } catch (const settings::SettingError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.find('\n'), std::string::npos);
        EXPECT_NE(what.find("@FILE"), std::string::npos) << what;
        EXPECT_LT(what.size(), 300u) << what;
    }
}

TEST_F(KeyScriptSource, AtNamesAFileReadWhenTheRunStarts) {
    // The last --keys wins across both forms: naming a file clears the earlier script, and a
    // script given later clears the file name. The named file does not exist, so a successful
    // parse shows that it is not opened yet.
    const auto o = parse({"--keys", "1:p", "--keys", "@no/such/file"});
    EXPECT_EQ(o.keys, "");
    ASSERT_TRUE(o.keys_file);
    EXPECT_EQ(*o.keys_file, "no/such/file");
    const auto back = parse({"--keys=@a", "--keys", "2:q"});
    EXPECT_EQ(back.keys, "2:q");
    EXPECT_FALSE(back.keys_file);
}

TEST_F(KeyScriptSource, AFileHoldsTheScriptUpTo16MiB) {
    const fs::path small = write("keys.txt", "1.5:p\n2:<esc>\n");
    EXPECT_EQ(capture::read_key_file(small.string()), "1.5:p\n2:<esc>\n");
    // 1 MiB is over the command line's limit but fine in a file; one byte more than 16 MiB is
    // refused.
    const fs::path big = write("big.txt", script_of(1024 * 1024));
    EXPECT_EQ(capture::read_key_file(big.string()).size(), 1024u * 1024);
    const fs::path too_big = write("too-big.txt", script_of(16 * 1024 * 1024 + 1));
    EXPECT_THROW(capture::read_key_file(too_big.string()), settings::SettingError);
    // A bad item in a file is refused as on the command line, and the file named.
    const fs::path bad = write("bad.txt", "1:p 2:<bogus>");
    try {
        capture::read_key_file(bad.string());
        FAIL() << "a bad item was taken";
    } catch (const settings::SettingError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("<bogus>"), std::string::npos) << what;
        EXPECT_NE(what.find(bad.string()), std::string::npos) << what;
    }
}

TEST_F(KeyScriptSource, AFileThatCannotBeReadIsAReadError) {
    // A missing file, a folder and an empty path. For the empty one the expected start is "--keys:
    // : ", the path's place left blank.
    for (const std::string& path : {(dir_ / "none.txt").string(), dir_.string(), std::string()}) {
        try {
            capture::read_key_file(path);
            FAIL() << path;
        } catch (const capture::ReadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("--keys: " + path + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(CaptureUsage, ListsEveryOptionAndTheSettingsItHonours) {
    const std::string u = capture::usage();
    // The blank after "--trace" keeps "--trace-only" from standing in for it.
    for (const char* option : {"--adapter", "--clock", "--speed", "--until", "--keys", "--png", "--dump", "--trace ",
                               "--trace-only", "--gif", "--webp", "--fps", "--help", "--version"})
        EXPECT_NE(u.find(std::string("  ") + option), std::string::npos) << option;
    // The comparison works both ways: a setting the runner honours must be listed, and one it does
    // not honour must be absent.
    for (const auto& e : settings::settings_table())
        EXPECT_EQ(u.find(std::string(e.name) + " ") != std::string::npos, e.runner) << e.name;
    EXPECT_EQ(u.find('`'), std::string::npos);
}

// Every long option the text names: "--name" in the usage, "\-\-name" in roff.
std::set<std::string> long_options(const std::string& text, const std::string& dashes) {
    // Half of `dashes` is how the text writes a single dash within a name. With "\-\-" the half is
    // "\-", so "\-\-trace\-only" is collected as "--trace-only". A set is returned, so repeated
    // mentions and their order do not matter.
    std::set<std::string> names;
    for (std::size_t at = text.find(dashes); at != std::string::npos; at = text.find(dashes, at + 1)) {
        std::string name = "--";
        for (std::size_t k = at + dashes.size(); k < text.size(); ++k) {
            if (text.compare(k, dashes.size() / 2, dashes.substr(0, dashes.size() / 2)) == 0) {
                name += '-';
                // The loop's own ++k adds the last step, so the half is skipped exactly once.
                k += dashes.size() / 2 - 1;
            } else if (std::isalnum(static_cast<unsigned char>(text[k]))) {
                name += text[k];
            } else {
                break;
            }
        }
        names.insert(name);
    }
    return names;
}

TEST(CaptureUsage, ManualPageHasTheSameOptions) {
    std::ifstream in(fs::path(SOURCE_DIR) / "docs/man/facetraglass-capture.6");
    const std::string page(std::istreambuf_iterator<char>(in), {});
    const std::size_t from = page.find("\n.SH OPTIONS\n");
    // An unreadable page gives an empty string and stops here, before `from` is used as a
    // position.
    ASSERT_NE(from, std::string::npos);
    // Cuts at the next section heading; if there is none, the length is still huge and the rest of
    // the page is taken.
    const std::string options = page.substr(from, page.find("\n.SH ", from + 1) - from);
    const std::string u = capture::usage();
    const std::string listed = u.substr(u.find("Options:"), u.find("Settings it honours") - u.find("Options:"));
    EXPECT_EQ(long_options(options, "\\-\\-"), long_options(listed, "--"))
        << "docs/man/facetraglass-capture.6's OPTIONS and --help differ";
}

}  // namespace
