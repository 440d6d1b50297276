/*
 * Runs the atomic output writer against real files: bytes written after open gather out of sight,
 * and commit puts them under the wanted name. The fixture gives a test its own folder, so counting
 * the entries shows what the writer left behind. Most tests go through open, write and commit, or
 * end early by discard, destruction or a refused write. Others take paths where a rename will not
 * do, such as devices, pipes, links and locked folders, and compare own temporaries or inodes to
 * tell which way was taken. The last ones pin down the temporary names, which let a later run find
 * and remove what a killed run left.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "output/atomic_file.hpp"
#include "output/temporary_file_name.hpp"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at once apart. Tests within one process share
        // this path one after another, so the removal in TearDown is what gives the next test an
        // empty folder.
        dir_ = fs::temp_directory_path() / ("atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Counts direct children, hidden temporaries and links included, but nothing inside
    // subfolders.
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
    fs::path dir_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file. On a FIFO this
// waits for a writer and reads until the writing end is closed.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// This process's unfinished files in `folder`: none where an output is written
// where it stands.
std::size_t own_temporaries(const fs::path& folder) {
    std::size_t n = 0;
    // A name that is not a temporary's gives an empty optional, which equals no process id, so it
    // is not counted.
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (output::temporary_file_owner(e.path().filename().string()) == ::getpid()) ++n;
    return n;
}

// Follows links, and gives 0 when stat fails. An unchanged number across a commit means the bytes
// went into the existing file; a rename would have brought in another inode.
ino_t inode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(AtomicFileTest, AppearsUnderItsNameOnlyWhenCommitted) {
    const fs::path p = dir_ / "out.bin";
    std::string error;
    {
        output::AtomicFile f;
        ASSERT_TRUE(f.open(p.string(), error)) << error;
        ASSERT_TRUE(f.write("hello", 5));
        EXPECT_FALSE(fs::exists(p));
        EXPECT_EQ(own_temporaries(dir_), 1u);
        // The commit turns the one temporary into the output, so the count after the block is 1
        // and not 2.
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
    output::AtomicFile f;
    ASSERT_TRUE(f.open(p.string(), error));
    f.write("new", 3);
    ASSERT_TRUE(f.commit(error));
    // The old text has 12 bytes. Writing over its start without cutting it would leave the size at
    // 12 instead of 3.
    EXPECT_EQ(fs::file_size(p), 3u);
}

TEST_F(AtomicFileTest, LeftUncommittedLeavesNothing) {
    std::string error;
    {
        output::AtomicFile f;
        ASSERT_TRUE(f.open((dir_ / "out.bin").string(), error));
        f.write("partial", 7);
    }
    EXPECT_EQ(entries(), 0u);
    output::AtomicFile g;
    ASSERT_TRUE(g.open((dir_ / "out.bin").string(), error));
    // g is still alive at the count below, so discard itself has to remove the temporary, not the
    // destructor as in the block above.
    g.discard();
    EXPECT_EQ(entries(), 0u);
}

TEST_F(AtomicFileTest, AMissingFolderFailsAtOpenNamingThePath) {
    const std::string p = (dir_ / "no" / "out.bin").string();
    std::string error;
    output::AtomicFile f;
    EXPECT_FALSE(f.open(p, error));
    EXPECT_EQ(error, p + ": No such file or directory");
}

TEST_F(AtomicFileTest, AWriteTheDiskRefusesFailsTheCommitAndLeavesNothing) {
    const fs::path p = dir_ / "out.bin";
    // A write past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with EFBIG, the "File too large" expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. Eight blocks
    // of 4096 bytes make 32768, and 10,000 falls inside the third block, which spans 8192 to
    // 12288.
    small.rlim_cur = 10'000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open(p.string(), error));
    const std::vector<char> block(4096, 'x');
    // The results of the writes are not looked at: the commit has to report a failure that an
    // earlier write may have met.
    for (int i = 0; i < 8; ++i) f.write(block.data(), block.size());
    const bool committed = f.commit(error);
    // The limit holds for the whole process, so it goes back before the expectations, which may
    // print or write a report.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(committed);
    EXPECT_EQ(error, p.string() + ": File too large");
    // f still exists here, so the failed commit has already removed the temporary.
    EXPECT_EQ(entries(), 0u);
}

TEST_F(AtomicFileTest, AnOlderFileStaysWholeUntilTheCommit) {
    const fs::path p = dir_ / "out.bin";
    std::ofstream(p) << "old contents";
    std::string error;
    {
        output::AtomicFile f;
        ASSERT_TRUE(f.open(p.string(), error));
        f.write("new", 3);
        EXPECT_EQ(slurp(p), "old contents");
    }
    // The writer was destroyed without a commit; the old text must survive that as well as the
    // write.
    EXPECT_EQ(slurp(p), "old contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeANewOneGetsTheUsualOne) {
    const fs::path old_file = dir_ / "old.bin", new_file = dir_ / "new.bin";
    std::ofstream(old_file) << "x";
    fs::permissions(old_file, fs::perms(0640));
    std::string error;
    for (const fs::path& p : {old_file, new_file}) {
        output::AtomicFile f;
        ASSERT_TRUE(f.open(p.string(), error)) << error;
        f.write("y", 1);
        ASSERT_TRUE(f.commit(error)) << error;
    }
    // The mask can be read only by setting one, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<unsigned>(fs::status(old_file).permissions()), 0640u);
    // With a mask of 022 a new file gets 0666 & ~022 = 0644. The replaced file keeps 0640 whatever
    // the mask is.
    EXPECT_EQ(static_cast<unsigned>(fs::status(new_file).permissions()), 0666u & ~mask);
}

TEST_F(AtomicFileTest, ThroughALinkTheFileItNamesIsReplaced) {
    const fs::path target = dir_ / "target.bin", link = dir_ / "link.bin";
    std::ofstream(target) << "old";
    // The link's text is relative, so it has to be resolved from the link's folder and not from
    // the current one.
    fs::create_symlink("target.bin", link);
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open(link.string(), error)) << error;
    EXPECT_EQ(own_temporaries(dir_), 1u) << "written where it stands";
    f.write("new", 3);
    ASSERT_TRUE(f.commit(error)) << error;
    // A rename onto the link's own name would have put a regular file in its place and left the
    // target old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(entries(), 2u);
}

// A link that leads nowhere yet leads where the output is made, through a chain of
// links too, each read from its own folder; the links stay links.
TEST_F(AtomicFileTest, ThroughALinkThatLeadsNowhereYetTheFileItNamesIsMade) {
    fs::create_directories(dir_ / "sub");
    // The chain runs chain.bin, sub/up.bin, ../made.bin. Read from sub, the last step gives
    // made.bin in the test folder; read from the test folder, it would land one level too high.
    fs::create_symlink("../made.bin", dir_ / "sub" / "up.bin");
    fs::create_symlink("sub/up.bin", dir_ / "chain.bin");
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open((dir_ / "chain.bin").string(), error)) << error;
    f.write("new", 3);
    ASSERT_TRUE(f.commit(error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "chain.bin"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "sub" / "up.bin"));
    EXPECT_EQ(slurp(dir_ / "made.bin"), "new");
    // These are sub, chain.bin and made.bin; up.bin lies inside sub and is not counted.
    EXPECT_EQ(entries(), 3u);
}

// A device, a pipe or an open descriptor cannot be renamed onto: the bytes go
// straight there, and what the device refuses is still an error.
TEST_F(AtomicFileTest, DevicesAreWrittenDirectlyAndTheirErrorsCount) {
    std::string error;
    {
        output::AtomicFile f;
        ASSERT_TRUE(f.open("/dev/null", error)) << error;
        EXPECT_EQ(own_temporaries("/dev"), 0u);
        f.write("hello", 5);
        EXPECT_TRUE(f.commit(error)) << error;
        // For root a rename in /dev could succeed and turn the device into a regular file.
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
    output::AtomicFile f;
    // This device opens normally and refuses writes with ENOSPC, so the error can come up only
    // after open.
    ASSERT_TRUE(f.open("/dev/full", error)) << error;
    f.write("hello", 5);
    EXPECT_FALSE(f.commit(error));
    EXPECT_EQ(error, "/dev/full: No space left on device");
}

TEST_F(AtomicFileTest, PipesAndDescriptorLinksAreWrittenDirectly) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(ends[1]);
    const fs::path link = dir_ / "out";  // as /dev/stdout leads to /proc/self/fd/1
    fs::create_symlink(by_descriptor, link);
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string from_fifo;
    // Opening a FIFO for writing waits for a reader, and the reader waits for a writer, so the
    // reading needs its own thread, started before the loop gets to the FIFO.
    std::thread reader([&] { from_fifo = slurp(fifo); });
    std::string error;
    for (const std::string& p : {by_descriptor, link.string(), fifo.string()}) {
        output::AtomicFile f;
        ASSERT_TRUE(f.open(p, error)) << p << ": " << error;
        EXPECT_EQ(own_temporaries(dir_), 0u) << p;
        f.write("ab", 2);
        EXPECT_TRUE(f.commit(error)) << p << ": " << error;
    }
    // slurp ends once the writer has closed the FIFO. The join must come before from_fifo is read,
    // since the thread writes that string.
    reader.join();
    ::close(ends[1]);
    char got[16] = {};
    // Two of the three paths lead to this pipe, so it holds 2 + 2 bytes. They are already there,
    // and one read takes them all.
    EXPECT_EQ(::read(ends[0], got, sizeof got), 4);
    ::close(ends[0]);
    EXPECT_EQ(std::string(got, 4), "abab");
    EXPECT_EQ(from_fifo, "ab");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(entries(), 2u);
}

// Whether new names can be kept out of a folder: by its mode, or for root, whom
// modes do not stop, by the file system's immutable flag.
bool lock_folder(const fs::path& dir, bool locked) {
    // Without write permission on the folder no name can be added or removed, while files already
    // in it can still be opened for writing.
    if (::geteuid() != 0) return ::chmod(dir.c_str(), locked ? 0555 : 0755) == 0;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The flags are read first and one bit is changed, so the folder's other flags stay. Where the
    // file system does not support them the ioctl fails, and the caller skips its test.
    flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST_F(AtomicFileTest, AFileInAFolderThatTakesNoNewNamesIsWrittenInPlace) {
    const fs::path locked = dir_ / "locked", p = locked / "out.bin";
    fs::create_directories(locked);
    std::ofstream(p) << "old contents";
    if (!lock_folder(locked, true)) GTEST_SKIP() << "cannot keep new names out of a folder here";
    std::string error;
    output::AtomicFile f, g;
    const ino_t before_open = inode(p);
    // While the folder is locked, results are stored and not asserted: an early return would leave
    // it locked, and TearDown could not remove what it holds.
    const bool opened = f.open(p.string(), error);
    f.write("new", 3);
    // A header written over at the end goes to the new bytes, not yet to the file.
    const bool rewritable = f.can_rewrite();
    f.rewrite(0, "N", 1);
    // Until the commit, what it held is all there, also past a signal's clean-up.
    output::remove_unfinished_files();
    const std::string before_commit = slurp(p);
    const bool committed = f.commit(error);
    // The folder takes no new names, so the commit must have written into the file that was there,
    // under the same inode.
    const bool direct = inode(p) == before_open;
    const std::string committed_text = slurp(p);
    // One never committed leaves the file as it was.
    std::ofstream(p) << "old contents";
    {
        output::AtomicFile dropped;
        EXPECT_TRUE(dropped.open(p.string(), error)) << error;
        dropped.write("dropped", 7);
    }
    const std::string after_drop = slurp(p);
    const bool new_one = g.open((locked / "new.bin").string(), error);
    // Unlocked before the first expectation, so that no failure below can keep the clean-up from
    // working.
    lock_folder(locked, false);
    EXPECT_TRUE(opened) << error;
    EXPECT_TRUE(direct);
    EXPECT_TRUE(rewritable);
    EXPECT_EQ(before_commit, "old contents");
    EXPECT_TRUE(committed) << error;
    // The rewrite put "N" over the first byte of "new", and the commit carried that change along.
    EXPECT_EQ(committed_text, "New");
    EXPECT_EQ(after_drop, "old contents");
    EXPECT_FALSE(new_one) << "a file made in a folder that takes no new names";
}

TEST_F(AtomicFileTest, PathsThatNameNoFileFailAtOpen) {
    struct Case {
        std::string path, error;
    };
    // The errors repeat the path as given, so an empty path leaves a message starting with the
    // colon. A newline in a path shows as a backslash and an n, which keeps the message on one
    // line.
    const Case cases[] = {
        {"", ": No such file or directory"},
        {dir_.string(), dir_.string() + ": Is a directory"},
        {dir_.string() + "/", dir_.string() + "/: Is a directory"},
        {(dir_ / "no" / "").string(), (dir_ / "no" / "").string() + ": No such file or directory"},
        {(dir_ / "a\nb").string() + "\n/x", (dir_ / "a\\nb").string() + "\\n/x: No such file or directory"}};
    for (const Case& c : cases) {
        std::string error;
        output::AtomicFile f;
        EXPECT_FALSE(f.open(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(entries(), 0u);
}

TEST_F(AtomicFileTest, UnfinishedFilesAreRemovedAsASignalHandlerDoes) {
    std::string error;
    output::AtomicFile a, b;
    ASSERT_TRUE(a.open((dir_ / "a.bin").string(), error));
    ASSERT_TRUE(b.open((dir_ / "b.bin").string(), error));
    a.write("partial", 7);
    EXPECT_EQ(entries(), 2u);
    // Both writers are still open here: the files go by their registered names, without help from
    // the objects.
    output::remove_unfinished_files();
    EXPECT_EQ(entries(), 0u);
    // Committed and discarded files are no longer on the list.
    output::AtomicFile c;
    ASSERT_TRUE(c.open((dir_ / "c.bin").string(), error));
    ASSERT_TRUE(c.commit(error));
    output::remove_unfinished_files();
    EXPECT_TRUE(fs::exists(dir_ / "c.bin"));
}

// The temporary file's name says whose it is, and the file is locked while it lives,
// so that another run can tell it from one left by a run that was killed.
TEST_F(AtomicFileTest, ATemporaryFileNamesItsProcessAndIsLockedWhileItLives) {
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open((dir_ / "out.bin").string(), error)) << error;
    ASSERT_EQ(entries(), 1u);
    // The folder holds exactly one entry, checked above, so the first one is the temporary.
    const fs::path temp = fs::directory_iterator(dir_)->path();
    const std::string name = temp.filename().string();
    const std::string start = ".out.bin.facetraglass-" + std::to_string(::getpid()) + "-";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. Six more characters follow the prefix.
    EXPECT_EQ(name.rfind(start, 0), 0u) << name;
    EXPECT_EQ(name.size(), start.size() + 6) << name;
    EXPECT_EQ(output::temporary_file_owner(name), ::getpid());
    // A flock belongs to one opening of a file, so a second open, even in the same process, meets
    // the lock as another program would. LOCK_NB makes the attempt fail at once instead of
    // waiting.
    const int other = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "not locked";
    ::close(other);
}

TEST(TemporaryFileName, TellsTheProgramsOwnFromOthers) {
    struct Case {
        std::string name;
        std::optional<pid_t> owner;
    };
    // An owner is read only from a leading dot, a non-empty name, the marker, a positive id
    // without leading zeros, and exactly six letters or digits. The third case has nothing between
    // its two dots, so it has no owner.
    const Case cases[] = {
        {".a.png.facetraglass-123-Ab9xYz", 123},
        {".x.facetraglass-1-AAAAAA", 1},
        {"..facetraglass-1-AAAAAA", std::nullopt},
        {"..png.facetraglass-2147483647-000000", 2147483647},
        {".a.png.facetraglass-2147483648-Ab9xYz", std::nullopt},  // past any process id
        {".a.png.facetraglass-0-Ab9xYz", std::nullopt},
        {".a.png.facetraglass-0123-Ab9xYz", std::nullopt},
        {".a.png.facetraglass--1-Ab9xYz", std::nullopt},
        {".a.png.facetraglass-12a-Ab9xYz", std::nullopt},
        {".a.png.facetraglass-123-Ab9xY", std::nullopt},
        {".a.png.facetraglass-123-Ab9xYzz", std::nullopt},
        {".a.png.facetraglass-123-Ab9x.z", std::nullopt},
        {".a.png.facetraglass-123-Ab9x/z", std::nullopt},
        {"a.png.facetraglass-123-Ab9xYz", std::nullopt},
        {".facetraglass-123-Ab9xYz", std::nullopt},
        {".a.png.Ab9xYz", std::nullopt},
        {".a.png.facetraglass-123", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(output::temporary_file_owner(c.name), c.owner) << c.name;
    EXPECT_EQ(output::temporary_file_name("a.png", 42, "xY7abc"), ".a.png.facetraglass-42-xY7abc");
    // Uncut, the name would take 1 + 255 + 14 + 10 + 1 + 6 = 287 bytes, past the 255 a file name
    // may have. The output's name has to give way, since the id must still be readable.
    const std::string long_name(255, 'n');
    const std::string cut = output::temporary_file_name(long_name, 2147483647, "xY7abc");
    EXPECT_LE(cut.size(), 255u);
    EXPECT_EQ(output::temporary_file_owner(cut), 2147483647);
}

// A process id no process has: a child's, once it has ended and been waited for.
pid_t ended_process() {
    const pid_t pid = fork();
    // _exit leaves out the exit handlers and buffered output that the child copied from its
    // parent.
    if (pid == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process id and would pass for a
    // living process.
    waitpid(pid, nullptr, 0);
    return pid;
}

// Opening an output removes what a killed run left beside it, and only that: the
// program's own temporary files, regular, this user's, of no living process, locked
// by none.
TEST_F(AtomicFileTest, StaleTemporaryFilesBesideAnOutputAreRemovedAtOpen) {
    const std::string dead = std::to_string(ended_process()), alive = std::to_string(::getpid());
    enum class Make { file, locked, folder, link, fifo, others };
    struct Case {
        std::string name;
        Make make;
        bool removed;
    };
    // The first two meet all the conditions, though they belong to outputs other than the one
    // opened below. The rest miss one each: c is locked, d's process lives, e to g are not regular
    // files, h has another owner, and i to k have names that do not fit.
    const Case cases[] = {
        {".a.png.facetraglass-" + dead + "-Ab12Cd", Make::file, true},
        {".b.gif.facetraglass-" + dead + "-Zz0000", Make::file, true},
        {".c.png.facetraglass-" + dead + "-Ab12Cd", Make::locked, false},
        {".d.png.facetraglass-" + alive + "-Ab12Cd", Make::file, false},
        {".e.png.facetraglass-" + dead + "-Ab12Cd", Make::folder, false},
        {".f.png.facetraglass-" + dead + "-Ab12Cd", Make::link, false},
        {".g.png.facetraglass-" + dead + "-Ab12Cd", Make::fifo, false},
        {".h.png.facetraglass-" + dead + "-Ab12Cd", Make::others, false},
        {".i.png.Ab12Cd", Make::file, false},
        {"j.png.facetraglass-" + dead + "-Ab12Cd", Make::file, false},
        {".k.png.facetraglass-" + dead + "-Ab12C", Make::file, false},
    };
    std::ofstream(dir_ / "target") << "kept";
    std::vector<int> locks;
    bool others_made = false;
    for (const Case& c : cases) {
        const fs::path p = dir_ / c.name;
        switch (c.make) {
        case Make::file: std::ofstream(p) << "left"; break;
        case Make::locked: {
            std::ofstream(p) << "left";
            const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            // The lock lasts while this descriptor is open, so it is kept until after the checks.
            locks.push_back(fd);
            break;
        }
        case Make::folder: fs::create_directory(p); break;
        case Make::link: fs::create_symlink("target", p); break;
        case Make::fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); break;
        case Make::others:
            std::ofstream(p) << "left";
            // Giving a file away takes root. Otherwise the file stays this user's, and the checks
            // below pass over the case.
            others_made = ::geteuid() == 0 && ::chown(p.c_str(), 65534, 65534) == 0;
            break;
        }
    }
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open((dir_ / "out.bin").string(), error)) << error;
    for (const Case& c : cases) {
        if (c.make == Make::others && !others_made) continue;
        // symlink_status looks at the link itself, so a removed link is told from one whose target
        // is gone.
        EXPECT_EQ(!fs::exists(fs::symlink_status(dir_ / c.name)), c.removed) << c.name;
    }
    EXPECT_EQ(slurp(dir_ / "target"), "kept");
    for (const int fd : locks) ::close(fd);
}

}  // namespace
