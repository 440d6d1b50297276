// Many arguments through the runner, as a shell hands them over: the program reads
// every one, and the last digit still skips the title.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, with no error raised. Callers that look
// for the absence of a word therefore need a second check that the file held something.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Spawned {
    int status = -1;  // exit status, or -1 when ended by a signal
    std::string err;
};

// Runs argv straight, with no shell: a shell's one command string could not hold
// 65,536 arguments.
Spawned Spawn(std::vector<std::string> words, const fs::path& err) {
    // The pointers refer to the buffers of the strings in words, so words must stay unchanged
    // until posix_spawn returns. The closing nullptr marks the end of argv.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    Spawned s;
    // A failed start leaves status at -1 and err empty, so the caller's check for status 0 fails
    // here too.
    if (rc != 0) return s;
    int wstatus = 0;
    // Waiting first matters: the child has ended by the time its error file is read, so the text
    // is complete.
    waitpid(pid, &wstatus, 0);
    s.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    s.err = Slurp(err);
    return s;
}

class ArgumentCountRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("argument-count-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(ArgumentCountRun, EndsAtTheTimeLimitWithTheLastDigitRead) {
    const int count = GetParam();
    const fs::path trace = dir_ / "trace";
    std::vector<std::string> words{
        CAPTURE_EXE,    "--clock",      "1991-05-17T12:00:00",      "--until", "0.5", "--trace",
        trace.string(), "--trace-only", "clrscr,registerbgidriver", "--"};
    // The count covers the words after the double dash: count - 1 fillers and then the 9. With a
    // count of 1 no filler is added and the 9 stands alone.
    words.insert(words.end(), static_cast<std::size_t>(count - 1), "x");
    words.push_back("9");
    const Spawned s = Spawn(words, dir_ / "err");
    ASSERT_EQ(s.status, 0) << count << " arguments: " << s.err;
    EXPECT_EQ(s.err.rfind("ended: time limit at 0.5", 0), 0u) << s.err;
    const std::string calls = Slurp(trace);
    EXPECT_EQ(calls.find("clrscr"), std::string::npos) << "the last argument, 9, skips the title";
    // Guards the check above it: an empty or missing trace would also lack clrscr, so a call that
    // is made once the title is passed must be present.
    EXPECT_NE(calls.find("registerbgidriver"), std::string::npos) << calls;
}

// The counts sit on both sides of the 16-bit limits. Kept in a signed 16-bit number, 32768 would
// turn negative, 65536 would become 0 and 65537 would become 1.
INSTANTIATE_TEST_SUITE_P(Counts, ArgumentCountRun,
                         ::testing::Values(1, 63, 32766, 32767, 32768, 65535, 65536, 65537, 100000),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
