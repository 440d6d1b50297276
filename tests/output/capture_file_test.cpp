// Capture files made in a real folder, with links planted where names would go.
#include "output/capture_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class CaptureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "capture_file_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        shots_ = root_ / "shots";
        elsewhere_ = root_ / "elsewhere";
        fs::create_directory(shots_);
        fs::create_directory(elsewhere_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Makes one file and returns its path; fails the test when none is made.
    std::string make(const std::string& extension) {
        output::CaptureFile f;
        std::string error;
        EXPECT_TRUE(output::create_capture_file(shots_.string(), extension, f, error)) << error;
        if (f.fd >= 0) {
            EXPECT_EQ(::write(f.fd, "x", 1), 1);
            ::close(f.fd);
        }
        return f.path;
    }
    static bool is_plain_file(const fs::path& p) { return fs::is_regular_file(fs::symlink_status(p)); }

    fs::path root_, shots_, elsewhere_;
};

TEST_F(CaptureFileTest, TakesNumbersInTurnAcrossKinds) {
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0001.png").string());
    EXPECT_EQ(make("gif"), (shots_ / "facetraglass-0002.gif").string());
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0003.png").string());
    EXPECT_TRUE(is_plain_file(shots_ / "facetraglass-0002.gif"));
}

TEST_F(CaptureFileTest, ADanglingLinkIsSkippedAndItsTargetNeverMade) {
    fs::create_symlink(elsewhere_ / "planted.png", shots_ / "facetraglass-0001.png");
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0002.png").string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere_ / "planted.png")));
    EXPECT_TRUE(fs::is_symlink(shots_ / "facetraglass-0001.png"));
}

TEST_F(CaptureFileTest, ALinkToWhereNothingCanBeIsSkippedToo) {
    fs::create_symlink("/nonexistent-folder/x.png", shots_ / "facetraglass-0001.png");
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
    EXPECT_EQ(text, "keep");
}

TEST_F(CaptureFileTest, AFolderAndOtherThingsCountAsTaken) {
    fs::create_directory(shots_ / "facetraglass-0001.png");
    EXPECT_EQ(make("png"), (shots_ / "facetraglass-0002.png").string());
}

TEST_F(CaptureFileTest, AMissingFolderIsOneLineNamingIt) {
    output::CaptureFile f;
    std::string error;
    EXPECT_FALSE(output::create_capture_file((root_ / "missing").string(), "png", f, error));
    EXPECT_EQ(error.find((root_ / "missing").string() + ": "), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(CaptureFileTest, TheCurrentFolderWhenNoneIsNamed) {
    const fs::path before = fs::current_path();
    fs::current_path(shots_);
    output::CaptureFile f;
    std::string error;
    EXPECT_TRUE(output::create_capture_file("", "png", f, error)) << error;
    ::close(f.fd);
    fs::current_path(before);
    EXPECT_EQ(f.path, "facetraglass-0001.png");
    EXPECT_TRUE(is_plain_file(shots_ / "facetraglass-0001.png"));
}

}  // namespace
