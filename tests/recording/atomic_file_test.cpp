/*
 * Tests a writer that builds a file under a temporary name beside the target and gives it its
 * final name only at commit. The tests open and write, then commit, discard or let the writer go
 * out of scope, and count the folder's entries to show that no temporary file stays behind.
 * Failures are provoked with a missing folder and a lowered file size limit, and the error must
 * name the requested path.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "frontends/common/atomic_file.hpp"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process reuse the path, so TearDown has to remove it.
        dir_ = fs::temp_directory_path() / ("atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
    fs::path dir_;
};

TEST_F(AtomicFileTest, AppearsUnderItsNameOnlyWhenCommitted) {
    const fs::path p = dir_ / "out.bin";
    std::string error;
    {
        frontends::AtomicFile f;
        ASSERT_TRUE(f.open(p.string(), error)) << error;
        ASSERT_TRUE(f.write("hello", 5));
        EXPECT_FALSE(fs::exists(p));
        EXPECT_EQ(fs::path(f.temp_path()).parent_path(), dir_);
        ASSERT_TRUE(f.commit(error)) << error;
    }
    std::ifstream in(p);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, ReplacesAnOldFileWhole) {
    const fs::path p = dir_ / "out.bin";
    std::ofstream(p) << "old contents";
    std::string error;
    frontends::AtomicFile f;
    ASSERT_TRUE(f.open(p.string(), error));
    f.write("new", 3);
    ASSERT_TRUE(f.commit(error));
    // Writing over the 12 old bytes in place would leave the size at 12.
    EXPECT_EQ(fs::file_size(p), 3u);
}

TEST_F(AtomicFileTest, LeftUncommittedLeavesNothing) {
    std::string error;
    {
        frontends::AtomicFile f;
        ASSERT_TRUE(f.open((dir_ / "out.bin").string(), error));
        f.write("partial", 7);
    }
    EXPECT_EQ(entries(), 0u);
    frontends::AtomicFile g;
    ASSERT_TRUE(g.open((dir_ / "out.bin").string(), error));
    g.discard();
    EXPECT_EQ(entries(), 0u);
}

TEST_F(AtomicFileTest, AMissingFolderFailsAtOpenNamingThePath) {
    const std::string p = (dir_ / "no" / "out.bin").string();
    std::string error;
    frontends::AtomicFile f;
    EXPECT_FALSE(f.open(p, error));
    EXPECT_EQ(error, p + ": No such file or directory");
}

TEST_F(AtomicFileTest, AWriteTheDiskRefusesFailsTheCommitAndLeavesNothing) {
    const fs::path p = dir_ / "out.bin";
    // By default SIGXFSZ ends the process; when it is ignored, the oversized write returns an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, so it can be raised again without privilege. Two blocks make 8192
    // bytes and fit; a third would reach 12288.
    small.rlim_cur = 10'000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    frontends::AtomicFile f;
    ASSERT_TRUE(f.open(p.string(), error));
    const std::vector<char> block(4096, 'x');
    for (int i = 0; i < 8; ++i) f.write(block.data(), block.size());
    const bool committed = f.commit(error);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(committed);
    EXPECT_EQ(error, p.string() + ": File too large");
    // The writer still exists here, so the temporary file went with the failed commit and not with
    // the destructor.
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
