// Capture files made in a real folder, with links planted where names would go.
#include "output/capture_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "output/screenshot.hpp"

namespace {

namespace fs = std::filesystem;

// The captures go to shots, while elsewhere holds the targets of planted links, so a file made
// through a link would show up outside the folder being counted.
class CaptureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "capture_file_test.XXXXXX").string();
        // mkdtemp writes the chosen letters over the Xs in the string itself, so the pattern
        // becomes the folder's path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        shots_ = root_ / "shots";
        elsewhere_ = root_ / "elsewhere";
        fs::create_directory(shots_);
        fs::create_directory(elsewhere_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Makes one file, keeps it and returns its path; fails the test when none is made.
    std::string make(const std::string& extension) {
        output::CaptureFile f;
        std::string error;
        EXPECT_TRUE(f.create(shots_.string(), extension, error)) << error;
        // Without keep the file would be removed when f goes out of scope, and the returned path
        // would name nothing.
        f.keep();
        return f.path();
    }
    // Does not follow links, so a link to a regular file is not taken for one.
    static bool is_plain_file(const fs::path& p) { return fs::is_regular_file(fs::symlink_status(p)); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(shots_), {})); }

    fs::path root_, shots_, elsewhere_;
};

TEST_F(CaptureFileTest, TakesNumbersInTurnAcrossKinds) {
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0001.png").string());
    // The number is shared by all extensions: the GIF gets 2 although no GIF numbered 1 exists.
    EXPECT_EQ(make("gif"), (shots_ / "facetraglass-0002.gif").string());
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0003.png").string());
    EXPECT_TRUE(is_plain_file(shots_ / "facetraglass-0002.gif"));
}

TEST_F(CaptureFileTest, ADanglingLinkIsSkippedAndItsTargetNeverMade) {
    // A plain existence check follows the link and finds nothing there, and an ordinary create
    // would then make the target. The name has to count as taken by the link itself.
    fs::create_symlink(elsewhere_ / "planted.png", shots_ / "facetraglass-0001.png");
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0002.png").string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere_ / "planted.png")));
    EXPECT_TRUE(fs::is_symlink(shots_ / "facetraglass-0001.png"));
}

TEST_F(CaptureFileTest, ALinkToWhereNothingCanBeIsSkippedToo) {
    fs::create_symlink("/nonexistent-folder/x.png", shots_ / "facetraglass-0001.png");
    // The second link ends in .gif and still uses up number 2 for the PNG asked for next.
    fs::create_symlink("/nonexistent-folder/y.png", shots_ / "facetraglass-0002.gif");
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0003.png").string());
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0004.png").string());
}

TEST_F(CaptureFileTest, ALinkToAFileLeavesThatFileAsItWas) {
    { std::ofstream(elsewhere_ / "precious") << "keep"; }
    fs::create_symlink(elsewhere_ / "precious", shots_ / "facetraglass-0001.gif");
    EXPECT_EQ(make("gif"), (shots_ / "facetraglass-0002.gif").string());
    std::ifstream in(elsewhere_ / "precious");
    std::string text;
    in >> text;
    // Opening through the link would have emptied the file, and this text would be missing.
    EXPECT_EQ(text, "keep");
}

TEST_F(CaptureFileTest, AFolderAndOtherThingsCountAsTaken) {
    fs::create_directory(shots_ / "facetraglass-0001.png");
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0002.png").string());
}

TEST_F(CaptureFileTest, AMissingFolderIsOneLineNamingIt) {
    output::CaptureFile f;
    std::string error;
    EXPECT_FALSE(f.create((root_ / "missing").string(), "png", error));
    // Position 0 means the message starts with the folder's path. The text after the colon is left
    // open.
    EXPECT_EQ(error.find((root_ / "missing").string() + ": "), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(CaptureFileTest, TheCurrentFolderWhenNoneIsNamed) {
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the checks that
    // follow the capture.
    fs::current_path(shots_);
    output::CaptureFile f;
    std::string error;
    EXPECT_TRUE(f.create("", "png", error)) << error;
    f.keep();
    fs::current_path(before);
    // With no folder named, the path is the bare name, without a leading "./".
    EXPECT_EQ(f.path(), "facetraglass-0001.png");
    EXPECT_TRUE(is_plain_file(shots_ / "facetraglass-0001.png"));
}

TEST_F(CaptureFileTest, ANameNotKeptIsFreeAgainAndAHeldOneIsTaken) {
    std::string error;
    {
        output::CaptureFile dropped;
        ASSERT_TRUE(dropped.create(shots_.string(), "png", error)) << error;
        // The file is on disk, empty, as soon as create returns; that is what holds the number.
        EXPECT_EQ(fs::file_size(dropped.path()), 0u);
        // While a recording holds its number, a screenshot takes the next.
        EXPECT_EQ(make("png"), (shots_ / "facetraglass-0002.png").string());
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(shots_ / "facetraglass-0001.png")));
    // Number 2 is in use by now, yet 1 is given out again: the lowest free number is taken, not
    // the one after the highest.
    EXPECT_EQ(make("gif"), (shots_ / "facetraglass-0001.gif").string());
    EXPECT_EQ(entries(), 2u);
}

// Noise in many colours: RGB, and hardly smaller packed than raw.
picture::Frame noise(int w, int h) {
    picture::Frame f{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    // The fixed seed makes the same picture on each run. The mask in the loop clears the top byte,
    // leaving 0xRRGGBB.
    std::mt19937 random(7);
    for (std::uint32_t& p : f.rgb) p = random() & 0xFFFFFF;
    return f;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CaptureFileTest, AScreenshotIsAWholePngUnderTheNextFreeNumber) {
    { std::ofstream(shots_ / "facetraglass-0001.png") << "keep"; }
    std::string path, error;
    ASSERT_TRUE(output::save_screenshot(shots_.string(), noise(64, 48), path, error)) << error;
    EXPECT_EQ(path, (shots_ / "facetraglass-0002.png").string());
    EXPECT_EQ(slurp(shots_ / "facetraglass-0001.png"), "keep");
    const std::string png = slurp(path);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // A PNG ends with an empty IEND chunk: 4 bytes of length, 4 of type and 4 of checksum. The
    // type therefore starts 8 bytes before the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    EXPECT_EQ(entries(), 2u) << "something beside the screenshot";
}

TEST_F(CaptureFileTest, AScreenshotTheDiskRefusesLeavesNothingAndFreesItsNumber) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // The raw picture has 640 * 480 * 3 = 921,600 bytes and noise hardly packs, so the PNG is sure
    // to run past 10,000.
    small.rlim_cur = 10'000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string path, error;
    const bool saved = output::save_screenshot(shots_.string(), noise(640, 480), path, error);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, (shots_ / "facetraglass-0001.png").string() + ": File too large");
    EXPECT_EQ(entries(), 0u);
    // With the limit restored, number 1 can be had again, so the failed screenshot did not use it
    // up.
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0001.png").string());
}

}  // namespace
