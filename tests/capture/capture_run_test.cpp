// The runner as users drive it: its exit status, its report, and its files, whole or
// not there at all.
#include <gtest/gtest.h>
#include <png.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "capture_options.hpp"
#include "decode_animation.hpp"

namespace {

using rectest::hash_of;
using rectest::on_canvas;

namespace fs = std::filesystem;

// Must be the same user that setpriv is given by name below; the number also serves as the group
// in start_writing.
constexpr uid_t nobody = 65534;
// The exact words the runner prints for an output it cannot replace by a new file. Two tests
// compare against them, so a change of wording in the runner has to be made here as well.
const std::string in_place_warning =
    "no new file can take its place here: rewritten in place at the end, and incomplete if the run is killed while "
    "it is written";

// What one run left: its exit status, or -1 if it did not exit normally, and the full text of both
// output streams.
struct Ran {
    int status;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a folder named after the process and the test, so tests running side by side do
// not meet. The runner's two output streams are caught there too, as "out" and "err", which
// matters to tests that list the folder.
class CaptureRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("capture-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Folders a test closed to new files are opened again first.
        std::error_code ec;
        // Removing a file needs write permission on its folder, so a folder left at 0555 would
        // defeat remove_all. The error_code forms keep TearDown from throwing.
        for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
        fs::remove_all(dir_, ec);
    }

    Ran run(const std::string& args, const std::string& env = {}) {
        // Both arguments are shell text, so anything with blanks or angle brackets must be quoted
        // by the caller. `env` stands before the command and can be variable settings, a wrapper
        // such as setpriv, or whole statements ending in ';'. The clock is fixed so that runs can
        // be compared with each other.
        const std::string cmd = env + " " + std::string(CAPTURE_EXE) + " --clock 1991-05-17T12:00:00 " + args + " >" +
                                (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
        const int rc = std::system(cmd.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir_ / "out"), slurp(dir_ / "err")};
    }
    fs::path dir_;
};

TEST_F(CaptureRun, TimeLimitReportsAndExitsZero) {
    // The 9 after "--" goes to the program and takes it past the title: in the dump test, half a
    // second with it gives a graphics screen, without it the text screen.
    const Ran r = run("--until 1.5 -- 9");
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 matches only at the start, so this is a test for a prefix. The same
    // form is used throughout.
    EXPECT_EQ(r.err.rfind("ended: time limit at 1.5", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(CaptureRun, ProgramExitReportsItsStatus) {
    const Ran r = run("--until 5 --keys '1:<esc>' -- 9");
    EXPECT_EQ(r.status, 0);
    // Esc is sent at 1 s, but the program ends when it gets to the key, so only the whole second
    // is checked.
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
    // Compared whole, so the runner may add nothing of its own to standard output, not even a
    // final newline.
    EXPECT_EQ(r.out, "\nError...Requires EGA or VGA!!!");
}

TEST_F(CaptureRun, BadOptionsExitTwoWithOneLine) {
    const Ran r = run("--until never");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--until"), std::string::npos);
    EXPECT_NE(r.err.find("(see --help)"), std::string::npos) << r.err;
    // The first newline is also the last character, so there is exactly one line. An empty text
    // would pass this as well, npos being equal to 0 - 1, which is why the checks above ask for
    // its content first.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
}

TEST_F(CaptureRun, BadSettingsExitTwoWithOneLine) {
    // The last setting holds a carriage return and a newline made by printf; the message may quote
    // the value but must not let it break the line.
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
    // The literals are joined by the compiler, so CAPTURE_VERSION has to be defined as a quoted
    // string.
    EXPECT_EQ(version.out, "facetraglass-capture " CAPTURE_VERSION "\n");
}

TEST_F(CaptureRun, OneFileForTwoOutputsIsRefusedBeforeTheRun) {
    const fs::path f = dir_ / "f";
    // The old content is the proof: had either output been opened for writing before the refusal,
    // "kept" would be gone.
    std::ofstream(f) << "kept";
    for (const std::string& args : {"--png " + f.string() + " --dump " + f.string(),
                                    "--dump " + f.string() + " --trace " + (dir_ / "." / "f").string()}) {
        const Ran r = run("--until 1 " + args + " -- 9");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(slurp(f), "kept") << args;
    }
    // Two links to one file not there yet: neither output is written over the other.
    fs::create_symlink("nowhere.png", dir_ / "d1.png");
    fs::create_symlink("nowhere.png", dir_ / "d2.png");
    const Ran r = run("--until 1 --png " + (dir_ / "d1.png").string() + " --gif " + (dir_ / "d2.png").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("facetraglass-capture: --gif: '", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("' is the file --png writes too; use a file of its own for each output (see --help)\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // Neither link's target may have been created while the clash was being found.
    EXPECT_FALSE(fs::exists(dir_ / "nowhere.png"));
}

TEST_F(CaptureRun, UnwritableOutputFailsBeforeTheRun) {
    const Ran r = run("--until 1 --png " + (dir_ / "no" / "such" / "a.png").string());
    // A file that cannot be made gives status 1, a wrong option status 2. Without an "ended:" line
    // the program was never run.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("ended:"), std::string::npos) << r.err;
}

TEST_F(CaptureRun, DumpHoldsTheScreenMemory) {
    struct Case {
        const char* args;
        std::size_t bytes;
    };
    // Graphics take a byte for each pixel: 640 by 480 gives 307200, and ega64 has only 200 lines.
    // The text screen is 80 by 25 cells of two bytes, 4000 in total.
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
    // The picture's height is three quarters of its width whatever the mode's own lines: the 200
    // lines of ega64 come out as 480, and the VGA text screen as 720 by 540.
    const Case cases[] = {{"--until 0.5 -- 9", 640, 480},
                          {"--adapter ega64 --until 0.5 -- 9", 640, 480},
                          {"--until 0.5", 720, 540},
                          {"--adapter ega --until 0.5", 640, 480}};
    for (const Case& c : cases) {
        const fs::path png = dir_ / "screen.png";
        ASSERT_EQ(run("--png " + png.string() + " " + c.args).status, 0) << c.args;
        png_image img{};
        // libpng refuses the structure unless its version is set before the first call.
        img.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&img, png.string().c_str())) << c.args;
        EXPECT_EQ(img.width, c.w) << c.args;
        EXPECT_EQ(img.height, c.h) << c.args;
        // Only the header was read, so the reader's memory has to be released here; read_png has
        // no such call after success because finishing the read releases it.
        png_image_free(&img);
    }
}

TEST_F(CaptureRun, TraceIsTheSameForTheSameClockAndKeys) {
    const fs::path a = dir_ / "a.txt", b = dir_ / "b.txt";
    ASSERT_EQ(run("--until 3 --keys \"1:t 2:s\" --trace " + a.string() + " -- 9").status, 0);
    ASSERT_EQ(run("--until 3 --keys \"1:t 2:s\" --trace " + b.string() + " -- 9").status, 0);
    const std::string ta = slurp(a);
    // Without a minimum size, two empty traces would count as equal.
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
    // Starts behind the first newline, so the first line of the trace is not held to the rule. The
    // loop stops at the newline that ends the text.
    while ((pos = text.find('\n', pos)) != std::string::npos && pos + 1 < text.size()) {
        const std::size_t next = text.find('\n', pos + 1);
        const std::string line = text.substr(pos + 1, next - pos - 1);
        EXPECT_NE(line.find(" setcolor "), std::string::npos) << line;
        pos = next;
    }
}

TEST_F(CaptureRun, EachOutputThatCannotTakeItsBytesIsOneLineAndStatusOne) {
    for (const char* option : {"--png", "--dump", "--trace", "--gif", "--webp"}) {
        // On Linux, /dev/full accepts being opened and fails each write with "No space left on
        // device", so the error appears only when the output is written, after the run.
        const Ran r = run("--until 1 " + std::string(option) + " /dev/full -- 9");
        EXPECT_EQ(r.status, 1) << option;
        // The run's own line, then ours: nothing of libpng's, nothing twice.
        const std::size_t first = r.err.find('\n');
        ASSERT_NE(first, std::string::npos) << option;
        EXPECT_EQ(r.err.rfind("ended: time limit at 1.", 0), 0u) << option << ": " << r.err;
        // Comparing the whole remainder shows that the failure is reported once and that no other
        // message is mixed in.
        EXPECT_EQ(r.err.substr(first + 1), "facetraglass-capture: /dev/full: No space left on device\n")
            << option << ": " << r.err;
    }
    // Files may grow to 25 KB: the trace and the GIF of a second cannot, the picture
    // can. Each failure has its line, and the good file is in place.
    const fs::path png = dir_ / "good.png", trace = dir_ / "t.txt", gif = dir_ / "a.gif";
    // The shell counts the limit in blocks of 512 bytes, so 50 blocks are 25600 bytes. Growing
    // past it would normally kill the process with SIGXFSZ; the trap ignores that signal, the
    // runner inherits this, and the write fails with an error it can report.
    const Ran r =
        run("--until 1 --trace " + trace.string() + " --gif " + gif.string() + " --png " + png.string() + " -- 9",
            "trap '' XFSZ; ulimit -f 50;");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\nfacetraglass-capture: " + trace.string() + ": File too large\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\nfacetraglass-capture: " + gif.string() + ": File too large\n"), std::string::npos) << r.err;
    // The line for the end of the run and one for each of the two failed outputs; the picture adds
    // none.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
    EXPECT_TRUE(fs::exists(png));
    EXPECT_FALSE(fs::exists(trace));
    EXPECT_FALSE(fs::exists(gif));
}

TEST_F(CaptureRun, DevicesAndStandardOutputAreWrittenDirectly) {
    // A device cannot be replaced by renaming a finished file onto it, so these have to be opened
    // and written as they are. /dev/stdout leads to the file the shell opened for `out`, and the
    // GIF must arrive in that one.
    const Ran null = run("--until 1 --png /dev/null --dump /dev/zero --trace /dev/stderr --gif /dev/stdout -- 9");
    EXPECT_EQ(null.status, 0) << null.err;
    EXPECT_EQ(null.out.rfind("GIF89a", 0), 0u) << "the GIF went elsewhere";
    EXPECT_NE(null.err.find(" setcolor "), std::string::npos) << "the trace went elsewhere";
    EXPECT_TRUE(fs::is_regular_file(dir_ / "out"));
}

TEST_F(CaptureRun, AnOutputLeftBehindIsWholeOrNotThere) {
    // Another run wrote these; this one fails at its trace: its picture is in place,
    // whole, and nothing half-written or temporary is left.
    const fs::path png = dir_ / "a.png", dump = dir_ / "a.bin";
    std::ofstream(png) << "old";
    std::ofstream(dump) << "old";
    const Ran r = run("--until 1 --png " + png.string() + " --dump " + dump.string() + " --trace /dev/full -- 9");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(fs::file_size(dump), 640u * 480);
    // A PNG file starts with the byte 0x89, followed by these three letters.
    EXPECT_EQ(slurp(png).substr(1, 3), "PNG");
    // Temporary files start with a dot, as start_writing relies on, so no such name may remain
    // once the run is over.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path() << " is left";
}

// Starts the runner with ARGS, its standard error thrown away (as nobody when
// AS_NOBODY and root), and waits until the temporary file of the output TRACE has
// grown: the run is writing. Its pid, or -1 (killed) if it never starts writing.
pid_t start_writing(const std::vector<std::string>& args, const fs::path& trace, bool as_nobody = false) {
    const pid_t pid = fork();
    if (pid == 0) {
        // A signal that is ignored stays ignored across execv, so if the tests were started that
        // way the runner would not die by it. The defaults are restored first.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (as_nobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            _exit(126);
        // The pointers refer to the strings in `args`, which outlive the call to execv; the
        // closing null pointer ends the list.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // A temporary is named after its output, with a dot before and after: for part.txt the search
    // is for ".part.txt.".
    const std::string temporary = "." + trace.filename().string() + ".";
    // 3000 waits of 10 ms, so at least 30 seconds before giving up.
    for (int i = 0; i < 3000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const auto& e : fs::directory_iterator(trace.parent_path()))
            if (e.path().filename().string().rfind(temporary, 0) == 0 && fs::file_size(e.path()) > 0) return pid;
    }
    // The child is killed and then reaped, so a failed start leaves no process behind to write
    // into the folder.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A run ended by a signal leaves the older files as they were and no temporary or
// empty file, and dies by that signal.
TEST_F(CaptureRun, ASignalDuringTheRunLeavesNothingHalfWritten) {
    for (const int sig : {SIGTERM, SIGINT}) {
        const std::vector<std::string> names{"part.png", "part.bin", "part.txt", "part.gif", "part.webp"};
        for (const auto& n : names) std::ofstream(dir_ / n) << "older";
        // The limit of 100000 seconds keeps the run going until the signal arrives, and the five
        // outputs together show that none of them is left half done.
        const std::vector<std::string> args{CAPTURE_EXE,
                                            "--until",
                                            "100000",
                                            "--png",
                                            (dir_ / "part.png").string(),
                                            "--dump",
                                            (dir_ / "part.bin").string(),
                                            "--trace",
                                            (dir_ / "part.txt").string(),
                                            "--gif",
                                            (dir_ / "part.gif").string(),
                                            "--webp",
                                            (dir_ / "part.webp").string(),
                                            "--",
                                            "9"};
        const pid_t pid = start_writing(args, dir_ / "part.txt");
        ASSERT_NE(pid, -1) << "the run did not start writing";
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Dying by the signal itself differs from catching it and exiting with a status: the
        // parent can tell that the run was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        // The complete listing is compared, so a leftover temporary of any name would show. The
        // older files must all still be there for the next signal's round.
        EXPECT_EQ(left, (std::vector<std::string>{"part.bin", "part.gif", "part.png", "part.txt", "part.webp"}));
        for (const auto& n : names) EXPECT_EQ(slurp(dir_ / n), "older") << n;
    }
}

// Makes `folder` one that the runner's user cannot add files to but whose files it can
// write: as root, the folder and its files go to nobody, who then runs the runner.
// The words to put before the runner's command, or nothing when that cannot be done.
std::optional<std::string> lock_out_of(const fs::path& folder) {
    // For an ordinary user, taking away the write permission is enough, and the empty string says
    // that no prefix is needed. That differs from nullopt, which means the folder could still be
    // written to and the caller has to skip.
    if (::geteuid() != 0) {
        ::chmod(folder.c_str(), 0555);
        if (::access(folder.c_str(), W_OK) == 0) return std::nullopt;
        return std::string();
    }
    // Root is not held back by permissions, so the runner has to be started as another user.
    // setpriv does that, and without it there is no way to set up the case.
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) return std::nullopt;
    for (const auto& e : fs::directory_iterator(folder))
        if (::chown(e.path().c_str(), nobody, nobody) != 0) return std::nullopt;
    // Even as the owner, nobody cannot add files to a folder with mode 0555, yet can still write
    // the files it owns inside.
    if (::chown(folder.c_str(), nobody, nobody) != 0 || ::chmod(folder.c_str(), 0555) != 0) return std::nullopt;
    return std::string("setpriv --reuid=nobody --regid=nogroup --clear-groups");
}

// A file that must be written in place keeps what it held until its new content is
// ready: not when another output cannot be opened, nor when the run is ended early.
TEST_F(CaptureRun, AFileWrittenInPlaceKeepsItsContentUntilTheNewIsReady) {
    const fs::path ro = dir_ / "ro", png = ro / "a.png", writable = dir_ / "w";
    fs::create_directories(ro);
    fs::create_directories(writable);
    // When the tests run as root, the runner is nobody and needs to create its trace in this
    // folder.
    fs::permissions(writable, fs::perms::all);
    const std::string older(100'000, 'o');
    std::ofstream(png) << older;
    const auto as = lock_out_of(ro);
    if (!as) GTEST_SKIP() << "no user here who cannot add files to a folder";

    // a.png could be written in place, but b.gif would be a new file in the closed folder. The run
    // must stop there without having emptied a.png.
    const Ran refused = run("--until 1 --png " + png.string() + " --gif " + (ro / "b.gif").string() + " -- 9", *as);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "facetraglass-capture: " + (ro / "b.gif").string() + ": Permission denied\n");
    EXPECT_TRUE(slurp(png) == older) << "now " << fs::file_size(png) << " bytes";

    // Ended by a signal while it runs: its trace elsewhere has grown, the file is as it was.
    const fs::path trace = writable / "t.txt";
    // The trace goes to the open folder because start_writing watches for a temporary file next to
    // it, and the closed folder cannot hold one.
    const pid_t pid = start_writing(
        {CAPTURE_EXE, "--until", "100000", "--png", png.string(), "--trace", trace.string(), "--", "9"}, trace, true);
    ASSERT_NE(pid, -1) << "the run did not start writing";
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_TRUE(slurp(png) == older) << "now " << fs::file_size(png) << " bytes";

    // A whole run: said before the run, then the same picture as anywhere else.
    const Ran whole = run("--until 1 --png " + png.string() + " -- 9", *as);
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.err.rfind(
                  "facetraglass-capture: " + png.string() + ": " + in_place_warning + "\nended: time limit at 1.", 0),
              0u)
        << whole.err;
    ASSERT_EQ(run("--until 1 --png " + (dir_ / "b.png").string() + " -- 9").status, 0);
    // Byte for byte the same as a picture written the usual way, so nothing of the 100000 old
    // bytes may remain behind the new content.
    EXPECT_EQ(slurp(png), slurp(dir_ / "b.png"));
}

// In a sticky folder such as /tmp, another user's file that this one may write cannot
// be renamed onto: it is rewritten in place, not lost at the end of the run.
TEST_F(CaptureRun, AnotherUsersFileInAStickyFolderIsRewrittenInPlace) {
    // The file has to belong to one user and the runner to run as another, which only root can
    // arrange.
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root, to run as a second user";
    const fs::path shared = dir_ / "shared", png = shared / "a.png";
    fs::create_directories(shared);
    // In a sticky folder a file can be replaced only by its owner, the folder's owner or root. The
    // mode is set by a call of its own because create_directories applies the umask.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::ofstream(png) << "older";
    ASSERT_EQ(::chmod(png.c_str(), 0666), 0);
    const Ran r =
        run("--until 1 --png " + png.string() + " -- 9", "setpriv --reuid=nobody --regid=nogroup --clear-groups");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("facetraglass-capture: " + png.string() + ": " + in_place_warning + "\nended: ", 0), 0u)
        << r.err;
    EXPECT_EQ(slurp(png).substr(1, 3), "PNG");
    EXPECT_EQ(fs::status(png).permissions(), fs::perms(0666));
    struct stat st {};
    ASSERT_EQ(::stat(png.c_str(), &st), 0);
    // The owner tells the two ways apart: a file renamed into place would belong to nobody, while
    // one that was written keeps root as its owner.
    EXPECT_EQ(st.st_uid, 0u) << "the file was replaced, not written";
}

// A run killed outright cannot remove its temporary files: the next one in that
// folder does, and only those.
TEST_F(CaptureRun, TheNextRunRemovesTheTemporaryFilesOfAKilledOne) {
    const std::vector<std::string> args{CAPTURE_EXE,
                                        "--until",
                                        "100000",
                                        "--png",
                                        (dir_ / "k.png").string(),
                                        "--trace",
                                        (dir_ / "k.txt").string(),
                                        "--gif",
                                        (dir_ / "k.gif").string(),
                                        "--webp",
                                        (dir_ / "k.webp").string(),
                                        "--",
                                        "9"};
    // A decoy that also starts with a dot and ends like a temporary name, but comes from no run.
    // The clean-up must leave it alone.
    std::ofstream(dir_ / ".kept.XXXXXX") << "not ours";
    const pid_t pid = start_writing(args, dir_ / "k.txt");
    ASSERT_NE(pid, -1) << "the run did not start writing";
    kill(pid, SIGKILL);
    // Waiting makes sure the killed process is gone before the next run looks at what it left.
    waitpid(pid, nullptr, 0);
    const auto dot_files = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().front() == '.') names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // Four temporaries, one for each output, and the decoy.
    EXPECT_EQ(dot_files().size(), 5u);
    // The new run writes a different file name, so the clean-up covers the folder and not just
    // leftovers of its own outputs.
    ASSERT_EQ(run("--until 0.5 --png " + (dir_ / "next.png").string() + " -- 9").status, 0);
    EXPECT_EQ(dot_files(), std::vector<std::string>{".kept.XXXXXX"});
    for (const char* name : {"k.png", "k.txt", "k.gif", "k.webp"}) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
}

TEST_F(CaptureRun, KeysComeFromAFile) {
    const fs::path keys = dir_ / "keys.txt";
    // Over 128 KiB: items far past the run, then Esc at 1 s.
    std::string script;
    while (script.size() < 200 * 1024) script += "5000:p\n";
    // The Esc item is last in the file but earliest in time, so the run ends at 1 s only if keys
    // are taken by their times and not by their order in the file.
    std::ofstream(keys) << script << "1:<esc>\n";
    const Ran r = run("--until 5 --keys @" + keys.string() + " -- 9");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("ended: exit 0 at 1.", 0), 0u) << r.err;
    const fs::path bad = dir_ / "bad.txt";
    std::ofstream(bad) << "1:p 2:<bogus>\n";
    const Ran refused = run("--until 5 --keys @" + bad.string() + " -- 9");
    // A bad script counts as a wrong option, status 2; a file that cannot be read is a file error,
    // status 1. Neither gets as far as the run.
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
    EXPECT_EQ(refused.err.find("ended:"), std::string::npos) << refused.err;
    const Ran missing = run("--until 5 --keys @" + (dir_ / "none.txt").string() + " -- 9");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "facetraglass-capture: --keys: " + (dir_ / "none.txt").string() + ": No such file or directory\n");
}

TEST_F(CaptureRun, BadFpsIsRefusedBeforeTheRun) {
    const fs::path gif = dir_ / "a.gif";
    for (const char* fps : {"0", "51", "x"}) {
        const Ran r = run(std::string("--until 1 --gif ") + gif.string() + " --fps " + fps + " -- 9");
        EXPECT_EQ(r.status, 2) << fps;
        EXPECT_EQ(r.err.rfind("facetraglass-capture: --fps: '", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        // The refusal has to come before the outputs are opened, or an empty GIF would be lying
        // here.
        EXPECT_FALSE(fs::exists(gif));
    }
}

// What the runner's --png wrote, as pixels.
picture::Frame read_png(const fs::path& p) {
    // On a failed read the frame is returned empty, with no pixels, instead of stopping the test.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    picture::Frame f;
    if (!png_image_begin_read_from_file(&img, p.c_str())) return f;
    // Set between the two calls: the first fills in the file's own format, and the second converts
    // to what is asked for here.
    img.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return f;
    f.width = static_cast<int>(img.width);
    f.height = static_cast<int>(img.height);
    // Three bytes become one number with red on top: 255, 128, 0 is stored as 0xFF8000.
    f.rgb.resize(static_cast<std::size_t>(f.width) * f.height);
    for (std::size_t i = 0; i < f.rgb.size(); ++i)
        f.rgb[i] = std::uint32_t{rgb[i * 3]} << 16 | std::uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
    return f;
}

// Both recordings of one run, read back, show at every frame time exactly the picture
// that --png writes for a run stopped there: through the title, a mode change, a
// palette change and the help window.
TEST_F(CaptureRun, RecordingsShowTheScreenAtEveryFrameTime) {
    const std::string keys = "--keys '2:x 2.6:b 3.2:i 3.8:y' ";
    constexpr int fps = 10, frames = 45;  // 4.5 s
    const fs::path gif = dir_ / "run.gif", webp = dir_ / "run.webp";
    const Ran r = run(keys + "--until 4.5 --fps 10 --gif " + gif.string() + " --webp " + webp.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::size_t> at;  // at[k]: the picture at k / fps seconds, on the canvas
    // One fresh run for each frame time, 46 in all, the start and the end included. Fixed clock
    // and keys make each of them follow the recorded run up to its stop.
    for (int k = 0; k <= frames; ++k) {
        const fs::path png = dir_ / "at.png";
        // Built from whole numbers to avoid rounding: k = 23 gives "2.3". The remainder is a
        // single decimal digit only because fps is 10.
        const std::string until = std::to_string(k / fps) + "." + std::to_string(k % fps);
        ASSERT_EQ(run(keys + "--until " + until + " --png " + png.string()).status, 0) << until;
        // Graphics pictures are 640 by 480, so they are brought to the recording's canvas before
        // hashing; otherwise no frame after the title could match.
        at.push_back(hash_of(on_canvas(read_png(png), 720, 540)));
    }
    // If the two were equal, the check on the first frame below could not tell whether the
    // power-on screen was left out.
    EXPECT_NE(at[1], at[0]) << "the program has not changed the screen by the first frame";
    struct Format {
        fs::path file;
        // GIF counts time in hundredths of a second and WebP in thousandths, so 4.5 s are 450 and
        // 4500 ticks.
        std::int64_t ticks_a_second;
        rectest::AnimationInfo (*decode)(const std::string&, const rectest::Shown&);
    };
    for (const Format& f : {Format{gif, 100, rectest::decode_gif}, Format{webp, 1000, rectest::decode_webp}}) {
        std::vector<std::pair<std::int64_t, std::size_t>> shown;  // from, picture
        const auto info = f.decode(f.file.string(), [&](std::int64_t from, std::int64_t, const picture::Frame& c) {
            shown.push_back({from, hash_of(c)});
        });
        ASSERT_TRUE(info.ok) << f.file;
        EXPECT_EQ(info.width, 720);  // the title's canvas; graphics scaled to it
        EXPECT_EQ(info.height, 540);
        EXPECT_EQ(info.total_ticks, f.ticks_a_second * 45 / 10) << f.file;
        EXPECT_EQ(info.loop_count, 0);
        // Finds the last picture that starts at or before `tick`. With pictures starting at 0, 20
        // and 30, tick 25 gives the second one, so the recording may hold one picture over several
        // frame times.
        auto picture_at = [&](std::int64_t tick) {
            std::size_t i = 0;
            while (i + 1 < shown.size() && shown[i + 1].first <= tick) ++i;
            return shown[i].second;
        };
        // The power-on screen is left out: the first frame shows from time 0. The
        // picture at the end takes the last frame's time, so that a looping viewer
        // shows it.
        EXPECT_EQ(picture_at(0), at[1]) << f.file;
        // Frame 23 of the GIF is looked up at tick 230 and must equal at[23]. The last frame, 44,
        // at tick 440, must equal at[45], the picture at the end.
        for (int k = 1; k < frames; ++k)
            EXPECT_EQ(picture_at(f.ticks_a_second * k / fps), at[k == frames - 1 ? frames : k])
                << f.file << " at " << k << " / " << fps << " s";
        EXPECT_EQ(shown.back().first, f.ticks_a_second * (frames - 1) / fps) << f.file;
    }
}

TEST_F(CaptureRun, AtOneModeTheRecordingIsThePicturesSizeAndEndsWithIt) {
    const fs::path gif = dir_ / "run.gif", png = dir_ / "end.png";
    ASSERT_EQ(run("--until 2 --gif " + gif.string() + " --png " + png.string() + " -- 9").status, 0);
    // The callback overwrites this for each picture, so the final one remains.
    std::size_t last = 0;
    const auto info = rectest::decode_gif(
        gif.string(), [&](std::int64_t, std::int64_t, const picture::Frame& c) { last = hash_of(c); });
    // Without the title the canvas is the graphics mode's own 640 by 480, so no scaling comes
    // between the recording and the PNG and the pixels can be compared directly.
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    EXPECT_EQ(last, hash_of(read_png(png)));
}

}  // namespace
