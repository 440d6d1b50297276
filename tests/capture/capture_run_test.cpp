// The runner as users drive it: its exit status, its report, and its files.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "capture_options.hpp"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CaptureRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("capture-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Ran run(const std::string& args, const std::string& env = {}) {
        const std::string cmd = env + " " + std::string(CAPTURE_EXE) + " --clock 1991-05-17T12:00:00 " + args + " >" +
                                (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
        const int rc = std::system(cmd.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir_ / "out"), slurp(dir_ / "err")};
    }
    fs::path dir_;
};

TEST_F(CaptureRun, TimeLimitReportsAndExitsZero) {
    const Ran r = run("--until 1.5 -- 9");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("ended: time limit at 1.5", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(CaptureRun, ProgramExitReportsItsStatus) {
    const Ran r = run("--until 5 --keys '1:<esc>' -- 9");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("ended: exit 0 at 1.", 0), 0u) << r.err;
}

TEST_F(CaptureRun, BreakReportsBreak) {
    const Ran r = run("--until 5 --keys '1:<ctrl+c>' -- 9");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("ended: break at 1.", 0), 0u) << r.err;
}

TEST_F(CaptureRun, RefusedAdapterLineGoesToStandardOutput) {
    const Ran r = run("--adapter cga --until 30");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\nError...Requires EGA or VGA!!!");
}

TEST_F(CaptureRun, BadOptionsExitTwoWithOneLine) {
    const Ran r = run("--until never");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--until"), std::string::npos);
    EXPECT_NE(r.err.find("(see --help)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
}

TEST_F(CaptureRun, BadSettingsExitTwoWithOneLine) {
    for (const char* env : {"FACETRAGLASS_SPEED=' 2'", "FACETRAGLASS_SPEED=0x10", "FACETRAGLASS_SPEED=1e-16",
                            "FACETRAGLASS_ADAPTER=\"$(printf 'vga\\r\\nega')\""}) {
        const Ran r = run(std::string("--until 1 -- 9"), env);
        EXPECT_EQ(r.status, 2) << env;
        EXPECT_EQ(r.err.rfind("facetraglass-capture: FACETRAGLASS_", 0), 0u) << env << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << env << ": " << r.err;
    }
}

TEST_F(CaptureRun, HelpAndVersionExitZero) {
    const Ran help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, capture::usage());
    EXPECT_EQ(help.err, "");
    const Ran version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "facetraglass-capture " CAPTURE_VERSION "\n");
}

TEST_F(CaptureRun, OneFileForTwoOutputsIsRefusedBeforeTheRun) {
    const fs::path f = dir_ / "f";
    std::ofstream(f) << "kept";
    for (const std::string& args : {"--png " + f.string() + " --dump " + f.string(),
                                    "--dump " + f.string() + " --trace " + (dir_ / "." / "f").string()}) {
        const Ran r = run("--until 1 " + args + " -- 9");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(slurp(f), "kept") << args;
    }
}

TEST_F(CaptureRun, UnwritableOutputFailsBeforeTheRun) {
    const Ran r = run("--until 1 --png " + (dir_ / "no" / "such" / "a.png").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("ended:"), std::string::npos) << r.err;
}

TEST_F(CaptureRun, DumpHoldsTheScreenMemory) {
    struct Case {
        const char* args;
        std::size_t bytes;
    };
    const Case cases[] = {{"--until 0.5 -- 9", 640u * 480},
                          {"--adapter ega --until 0.5 -- 9", 640u * 350},
                          {"--adapter ega64 --until 0.5 -- 9", 640u * 200},
                          {"--until 0.5", 4000}};
    for (const Case& c : cases) {
        const fs::path dump = dir_ / "screen.bin";
        ASSERT_EQ(run("--dump " + dump.string() + " " + c.args).status, 0) << c.args;
        EXPECT_EQ(fs::file_size(dump), c.bytes) << c.args;
    }
}

TEST_F(CaptureRun, PngIsTheFourByThreePicture) {
    struct Case {
        const char* args;
        png_uint_32 w, h;
    };
    const Case cases[] = {{"--until 0.5 -- 9", 640, 480},
                          {"--adapter ega64 --until 0.5 -- 9", 640, 480},
                          {"--until 0.5", 720, 540},
                          {"--adapter ega --until 0.5", 640, 480}};
    for (const Case& c : cases) {
        const fs::path png = dir_ / "screen.png";
        ASSERT_EQ(run("--png " + png.string() + " " + c.args).status, 0) << c.args;
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&img, png.string().c_str())) << c.args;
        EXPECT_EQ(img.width, c.w) << c.args;
        EXPECT_EQ(img.height, c.h) << c.args;
        png_image_free(&img);
    }
}

TEST_F(CaptureRun, TraceIsTheSameForTheSameClockAndKeys) {
    const fs::path a = dir_ / "a.txt", b = dir_ / "b.txt";
    ASSERT_EQ(run("--until 3 --keys \"1:t 2:s\" --trace " + a.string() + " -- 9").status, 0);
    ASSERT_EQ(run("--until 3 --keys \"1:t 2:s\" --trace " + b.string() + " -- 9").status, 0);
    const std::string ta = slurp(a);
    EXPECT_GT(ta.size(), 1000u);
    EXPECT_EQ(ta, slurp(b));
    EXPECT_NE(ta.find(" setlinestyle 0 65535 3\n"), std::string::npos);
}

TEST_F(CaptureRun, TraceOnlyKeepsTheListedOperations) {
    const fs::path t = dir_ / "t.txt";
    ASSERT_EQ(run("--until 1 --trace-only setcolor --trace " + t.string() + " -- 9").status, 0);
    const std::string text = slurp(t);
    ASSERT_FALSE(text.empty());
    std::size_t pos = 0;
    while ((pos = text.find('\n', pos)) != std::string::npos && pos + 1 < text.size()) {
        const std::size_t next = text.find('\n', pos + 1);
        const std::string line = text.substr(pos + 1, next - pos - 1);
        EXPECT_NE(line.find(" setcolor "), std::string::npos) << line;
        pos = next;
    }
}

}  // namespace
