// The Windows runner as a Windows user meets it: text in CRLF lines, paths with
// backslashes, one line and a non-zero status for bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Ran {
    DWORD status;
    std::string out, err;
};

// Binary mode keeps each CR, which text mode would drop and so hide what these tests check. A file
// that can't be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CaptureRunWindows : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("capture-run-" + std::to_string(::GetCurrentProcessId()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The runner with `args` on its command line and `env` ("NAME=value") set, its
    // output and errors in files, as a console's redirection gives them.
    Ran run(const std::wstring& args, const std::wstring& env = {}) {
        // The TRUE makes both file handles inheritable; the child gets them only because
        // CreateProcessW is also told to inherit handles.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const fs::path out = dir_ / "out", err = dir_ / "err";
        const HANDLE o =
            ::CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        const HANDLE e =
            ::CreateFileW(err.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = INVALID_HANDLE_VALUE;
        si.hStdOutput = o;
        si.hStdError = e;
        std::wstring name, value;
        if (!env.empty()) {
            // Splits at the first '=', so "FACETRAGLASS_ADAPTER=mda" gives the name before it and
            // "mda" after it.
            name = env.substr(0, env.find(L'='));
            value = env.substr(env.find(L'=') + 1);
            ::SetEnvironmentVariableW(name.c_str(), value.c_str());
        }
        // Quotes keep a program path with spaces as one argument. `args` comes last, so a case can
        // end with "--" and what follows it.
        std::wstring command = L"\"" + fs::path(CAPTURE_EXE).wstring() + L"\" --clock 1991-05-17T12:00:00 " + args;
        PROCESS_INFORMATION pi{};
        // Stays 0xffffffff if the process can't be started, which matches no status expected here.
        DWORD status = 0xffffffff;
        // CreateProcessW may write into the command line, hence the mutable buffer. The null
        // environment hands down this process's own, which is why the variable is set here first.
        if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            ::WaitForSingleObject(pi.hProcess, INFINITE);
            ::GetExitCodeProcess(pi.hProcess, &status);
            ::CloseHandle(pi.hThread);
            ::CloseHandle(pi.hProcess);
        }
        // Removed again so that the next run doesn't inherit it.
        if (!name.empty()) ::SetEnvironmentVariableW(name.c_str(), nullptr);
        ::CloseHandle(o);
        ::CloseHandle(e);
        // Read only after the child has exited, so both texts are complete.
        return {status, slurp(out), slurp(err)};
    }
    fs::path dir_;
};

TEST_F(CaptureRunWindows, BadInputIsOneCrlfLineAndANonZeroStatus) {
    const std::wstring missing = (dir_ / "no" / "such" / "a.png").wstring();
    struct Case {
        const char* name;
        std::wstring args, env;
        DWORD status;
        std::string starts, ends;
    };
    // Status 2 goes with a bad option or setting, 1 with an output path that can't be written.
    const Case cases[] = {
        {"bad number", L"--until never", L"", 2, "facetraglass-capture: --until", "(see --help)\r\n"},
        {"unknown option", L"--colour red", L"", 2, "facetraglass-capture: ", "(see --help)\r\n"},
        {"bad setting", L"--until 1 -- 9", L"FACETRAGLASS_SPEED=0x10", 2, "facetraglass-capture: FACETRAGLASS_SPEED",
         "\r\n"},
        {"bad adapter", L"--until 1 -- 9", L"FACETRAGLASS_ADAPTER=mda", 2, "facetraglass-capture: FACETRAGLASS_ADAPTER",
         "\r\n"},
        {"missing folder", L"--until 1 --png \"" + missing + L"\"", L"", 1,
         "facetraglass-capture: " + fs::path(missing).string() + ": No such file or directory", "\r\n"},
        {"folder", L"--until 1 --dump \"" + dir_.wstring() + L"\"", L"", 1,
         "facetraglass-capture: " + dir_.string() + ": Is a directory", "\r\n"},
    };
    for (const Case& c : cases) {
        const Ran r = run(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.err.rfind(c.starts, 0), 0u) << c.name << ": " << r.err;
        // Stops here on a text shorter than its ending, since the subtraction below would wrap
        // around.
        ASSERT_GE(r.err.size(), c.ends.size()) << c.name;
        EXPECT_EQ(r.err.substr(r.err.size() - c.ends.size()), c.ends) << c.name << ": " << r.err;
        // The first newline is also the last character, so there is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": " << r.err;
    }
}

TEST_F(CaptureRunWindows, TextEndsItsLinesInCrlf) {
    const Ran version = run(L"--version");
    EXPECT_EQ(version.status, 0u);
    EXPECT_EQ(version.out, "facetraglass-capture " CAPTURE_VERSION "\r\n");
    const Ran help = run(L"--help");
    EXPECT_EQ(help.status, 0u);
    EXPECT_NE(help.out.find("Options:\r\n"), std::string::npos);
    // A doubled CR would mean that line ends were translated twice.
    EXPECT_EQ(help.out.find("\r\r"), std::string::npos);
    // A refused adapter still exits with 0, and its message goes to standard output with no line
    // end after it.
    const Ran refused = run(L"--adapter cga --until 30");
    EXPECT_EQ(refused.status, 0u);
    EXPECT_EQ(refused.out, "\r\nError...Requires EGA or VGA!!!");
    const Ran ended = run(L"--until 1.5 -- 9");
    EXPECT_EQ(ended.status, 0u);
    EXPECT_EQ(ended.err, "ended: time limit at 1.500000\r\n");
}

// The command line, paths in it and in error lines, in UTF-8 as the program takes
// them, whatever the code page of the system.
TEST_F(CaptureRunWindows, NamesPastAsciiAreTheFilesTheyName) {
    // The space tests the quoting, and the snowman lies outside the usual Western code page,
    // unlike the accented letters.
    const fs::path png = dir_ / L"\u00e9t\u00e9 \u2603.png";
    const Ran r = run(L"--until 1 --png \"" + png.wstring() + L"\" -- 9");
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(slurp(png).substr(0, 4), "\x89PNG");
    const fs::path missing = dir_ / L"\u2603" / "a.png";
    const Ran refused = run(L"--until 1 --png \"" + missing.wstring() + L"\"");
    const std::u8string shown = missing.u8string();
    EXPECT_EQ(refused.err,
              "facetraglass-capture: " + std::string(shown.begin(), shown.end()) + ": No such file or directory\r\n");
}

TEST_F(CaptureRunWindows, OutputsReplaceOlderFilesWholeAndLeaveNothingBeside) {
    const fs::path png = dir_ / "shot.png", dump = dir_ / "screen.dump";
    // The temporary stream closes at the end of this statement, so the runner finds the old file
    // complete and not held open.
    std::ofstream(png) << "an older picture";
    const Ran r = run(L"--until 1 --png \"" + png.wstring() + L"\" --dump \"" + dump.wstring() + L"\" -- 9");
    EXPECT_EQ(r.status, 0u) << r.err;
    // These eight bytes include both CRLF and a lone LF, so newline translation on writing would
    // show here.
    EXPECT_EQ(slurp(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // One byte for each pixel: 307200 in all.
    EXPECT_EQ(slurp(dump).size(), 640u * 480u);
    std::size_t files = 0;
    // `out` and `err` from run() have no extension and don't count; a leftover such as
    // "shot.png.tmp" would make it 3.
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) files += e.path().extension() != "" ? 1 : 0;
    EXPECT_EQ(files, 2u);
}

}  // namespace
