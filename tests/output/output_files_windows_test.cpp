// Output files as Windows makes them: the same promises as elsewhere where Windows
// can keep them (docs/output-files.md says where it cannot).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "output/atomic_file.hpp"
#include "output/capture_file.hpp"
#include "output/output_place.hpp"
#include "output/temporary_file_name.hpp"

namespace {

namespace fs = std::filesystem;

// Each test starts with an empty folder, so it can count entries to find a temporary file left
// behind. The folder's name is the same for the whole process, which is why TearDown has to remove
// it before the next test.
class OutputFilesTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("output-files-" + std::to_string(::GetCurrentProcessId()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // A read-only file can refuse to be deleted, and one test leaves such a file here, so
        // attributes are reset first. Only direct entries are reached, not those in subfolders.
        for (const fs::directory_entry& e : fs::directory_iterator(dir_))
            ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(dir_);
    }
    // Counts hidden files as well, and a subfolder as one entry whatever it holds.
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
    // The path as the program takes it: UTF-8.
    static std::string utf8(const fs::path& p) {
        // path::string() would convert to the system's code page on Windows. u8string() gives
        // UTF-8, but as char8_t, so the bytes are copied over one by one.
        const std::u8string s = p.u8string();
        return std::string(s.begin(), s.end());
    }
    fs::path dir_;
};

// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_and_commit(const std::string& path, std::string_view bytes, std::string& error) {
    output::AtomicFile f;
    if (!f.open(path, error)) return false;
    f.write(bytes.data(), bytes.size());
    return f.commit(error);
}

// Line ends and bytes past ASCII pass as they are: no text mode anywhere.
TEST_F(OutputFilesTest, AppearsWholeOnlyAtTheCommitByteForByte) {
    // The length is given because the text holds a zero byte, at index 8, where a plain C string
    // would end.
    const std::string bytes("a\nb\r\nc\x1a\xff\0end", 12);
    const fs::path p = dir_ / "out.bin";
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open(utf8(p), error)) << error;
    f.write(bytes.data(), 6);
    // Three ways of writing share one file and must keep their order. fputs stops at the zero
    // byte, so it writes only indexes 6 and 7; the fwrite then adds index 11, the "d".
    std::fputs(std::string(bytes, 6).c_str(), f.stream());
    std::fwrite(bytes.data() + 11, 1, 1, f.stream());
    EXPECT_FALSE(fs::exists(p));
    // The one entry is the temporary file. After the commit there is again just one, now under the
    // final name.
    EXPECT_EQ(entries(), 1u);
    ASSERT_TRUE(f.commit(error)) << error;
    // The literal is split because "\xffd" would be read as a single hex escape.
    EXPECT_EQ(slurp(p), std::string("a\nb\r\nc\x1a\xff") + "d");
    EXPECT_EQ(entries(), 1u);
    EXPECT_EQ(::GetFileAttributesW(p.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "the finished file is shown";
}

TEST_F(OutputFilesTest, ReplacesAnOldFileWholeAndKeepsItsAttributes) {
    const fs::path p = dir_ / "old.png";
    // The stream is a temporary object, so the file is closed again at the end of this statement.
    // The old text is longer than the new, so any remains of it would show.
    std::ofstream(p, std::ios::binary) << "an old picture, longer than the new one";
    ASSERT_TRUE(::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open(utf8(p), error)) << error;
    f.write("new", 3);
    EXPECT_EQ(slurp(p), "an old picture, longer than the new one");
    ASSERT_TRUE(f.commit(error)) << error;
    EXPECT_EQ(slurp(p), "new");
    // Temporary files are hidden themselves, so this check belongs with the test above, where a
    // file that replaces nothing ends up shown.
    EXPECT_NE(::GetFileAttributesW(p.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(OutputFilesTest, PathsOfEveryWindowsFormLandWhereTheyName) {
    struct Case {
        const char* name;
        std::string path;
        fs::path lands;
    };
    const fs::path cwd = fs::current_path();
    // The relative and dot dot cases are resolved against the current folder, so it has to be dir_
    // while they run.
    fs::current_path(dir_);
    const std::string d = utf8(dir_);
    const Case cases[] = {
        {"backslashes", d + "\\back.bin", dir_ / "back.bin"},
        {"slashes", d + "/fore.bin", dir_ / "fore.bin"},
        {"relative", "here.bin", dir_ / "here.bin"},
        {"dot dot", "..\\" + utf8(dir_.filename()) + "\\up.bin", dir_ / "up.bin"},
        {"not ASCII", d + "\\\xc3\xa9t\xc3\xa9 \xe2\x98\x83.bin", dir_ / fs::path(L"\u00e9t\u00e9 \u2603.bin")},
        {"drive relative", d.substr(0, 2) + d.substr(2) + "\\drive.bin", dir_ / "drive.bin"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The case's name is also the file's content, which shows that the file found came from
        // this very path.
        EXPECT_TRUE(write_and_commit(c.path, c.name, error)) << c.name << ": " << error;
        EXPECT_EQ(slurp(c.lands), c.name) << c.name;
    }
    // Windows does not remove a folder that is a process's current one, so this must come before
    // TearDown. The loop uses EXPECT, not ASSERT, so that a failed case still gets here.
    fs::current_path(cwd);
}

// Two outputs named so that Windows makes one file of them are one, before either is
// made: names compared as Windows compares them, without regard to case (ordinal, so
// that no language folds one letter into two), after the forms of one path.
TEST_F(OutputFilesTest, NamesWindowsTakesForOneFileLandOnOne) {
    fs::create_directory(dir_ / "sub");
    // old.png exists and a.png does not, so the comparison is tried both on a file that is there
    // and on names yet to be made.
    std::ofstream(dir_ / "old.png") << "there";
    const fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    const std::string d = utf8(dir_);
    struct Case {
        std::string a, b;
        bool one;
    };
    // Windows drops a dot at the end of a name, so "a.png." is a.png. The accented letters differ
    // in their UTF-8 bytes (C3 A9 and C3 89), so folding ASCII letters alone would not match them.
    const Case cases[] = {
        {"a.png", "A.png", true},
        {"a.png", "A.PNG", true},
        {"a.png", ".\\a.png", true},
        {".\\A.png", "a.PNG", true},
        {d + "/sub/a.png", d + "\\SUB\\a.png", true},
        {"sub/a.png", "Sub\\A.png", true},
        {"a.png", "a.png.", true},
        {"\xc3\xa9t\xc3\xa9.png", "\xc3\x89T\xc3\x89.png", true},  // été, ÉTÉ
        {"old.png", "OLD.PNG", true},
        {"a.png", "b.png", false},
        {"a.png", "sub\\a.png", false},
        {"\xc3\x9f.png", "SS.png", false},  // ß is one letter, not SS
        {"a.png", "a.png.gif", false},
    };
    for (const Case& c : cases) EXPECT_EQ(output::land_on_one_file(c.a, c.b), c.one) << c.a << " and " << c.b;
    fs::current_path(cwd);
    // Comparing the names must not create either file.
    EXPECT_FALSE(fs::exists(dir_ / "a.png"));
}

TEST_F(OutputFilesTest, PathsThatNameNoFileFailAtOpenInOneLine) {
    fs::create_directory(dir_ / "folder");
    // The refusal has to come from open, before any output is produced, and not from the commit.
    const fs::path readonly = dir_ / "readonly.png";
    std::ofstream(readonly) << "kept";
    ::SetFileAttributesW(readonly.c_str(), FILE_ATTRIBUTE_READONLY);
    struct Case {
        std::string path, error;
    };
    const std::string d = utf8(dir_);
    // Each message is the path exactly as given, a final backslash included, then a colon and the
    // reason. An empty path therefore leaves a line that starts with the colon.
    const Case cases[] = {
        {d + "\\missing\\out.png", d + "\\missing\\out.png: No such file or directory"},
        {d + "\\folder", d + "\\folder: Is a directory"},
        {d + "\\folder\\", d + "\\folder\\: Is a directory"},
        {d + "\\readonly.png", d + "\\readonly.png: Permission denied"},
        {d + "\\readonly.png\\out.png", d + "\\readonly.png\\out.png: Not a directory"},
        {"", ": No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        output::AtomicFile f;
        EXPECT_FALSE(f.open(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(slurp(readonly), "kept");
    // Just the folder and the read-only file: a failed open leaves no temporary file.
    EXPECT_EQ(entries(), 2u);
}

TEST_F(OutputFilesTest, TheNullDeviceIsWrittenDirectly) {
    std::string error;
    for (const std::string path : {"NUL", "nul", "\\\\.\\NUL"}) {
        output::AtomicFile f;
        ASSERT_TRUE(f.open(path, error)) << path << ": " << error;
        // The device keeps no bytes that could be gone back to, unlike the ordinary file in the
        // next test. Writers have to ask before they count on rewrite.
        EXPECT_FALSE(f.can_rewrite()) << path;
        f.write("nothing", 7);
        EXPECT_TRUE(f.commit(error)) << path << ": " << error;
    }
}

TEST_F(OutputFilesTest, BytesWrittenAreRewrittenWhereTheyStand) {
    const fs::path p = dir_ / "anim.webp";
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open(utf8(p), error)) << error;
    f.write("RIFF????WEBP", 12);
    ASSERT_TRUE(f.can_rewrite());
    // Replaces the four question marks at offsets 4 to 7. The write after it must carry on at the
    // end, offset 12, and not where the rewrite stopped.
    ASSERT_TRUE(f.rewrite(4, "\x04\0\0\0", 4));
    f.write("tail", 4);
    ASSERT_TRUE(f.commit(error)) << error;
    EXPECT_EQ(slurp(p), std::string("RIFF\x04\0\0\0WEBPtail", 16));
}

TEST_F(OutputFilesTest, UncommittedOrUnfinishedLeavesNothing) {
    std::string error;
    {
        // Goes out of scope without a commit, so its destructor has to remove the temporary file.
        output::AtomicFile f;
        ASSERT_TRUE(f.open(utf8(dir_ / "dropped.bin"), error)) << error;
        f.write("partial", 7);
    }
    EXPECT_EQ(entries(), 0u);
    // Three states at the moment of the clean-up: a has bytes but no commit, b is only open, c is
    // committed and must survive.
    output::AtomicFile a, b, c;
    ASSERT_TRUE(a.open(utf8(dir_ / "a.bin"), error));
    ASSERT_TRUE(b.open(utf8(dir_ / "b.bin"), error));
    ASSERT_TRUE(c.open(utf8(dir_ / "c.bin"), error));
    a.write("partial", 7);
    ASSERT_TRUE(c.commit(error));
    // As the clean-up after Ctrl+C does, with the files still open.
    output::remove_unfinished_files();
    // The clean-up has already dealt with these files, and a discard after it must do no harm.
    a.discard();
    b.discard();
    EXPECT_EQ(entries(), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "c.bin"));
}

// The temporary file's name says whose it is, and Windows hides it from listings.
TEST_F(OutputFilesTest, ATemporaryFileNamesItsProcessAndIsHidden) {
    std::string error;
    output::AtomicFile f;
    ASSERT_TRUE(f.open(utf8(dir_ / "out.bin"), error)) << error;
    ASSERT_EQ(entries(), 1u);
    // The assertion above makes sure there is exactly one entry, so the first one the iterator
    // gives is the temporary file. f must stay open until the checks are done.
    const fs::path temp = fs::directory_iterator(dir_)->path();
    EXPECT_EQ(output::temporary_file_owner(temp.filename().string()), static_cast<int>(::GetCurrentProcessId()));
    EXPECT_NE(::GetFileAttributesW(temp.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// A process that has ended; its id stays its own while the handle is held.
PROCESS_INFORMATION ended_process() {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // An array and not a pointer to the literal, because CreateProcessW may write to its command
    // line.
    wchar_t command[] = L"cmd.exe /c exit 0";
    if (::CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        ::WaitForSingleObject(pi.hProcess, INFINITE);
    // If the process could not be started, the handles are still null, which the caller checks.
    // Otherwise the caller has to close both.
    return pi;
}

TEST_F(OutputFilesTest, StaleTemporaryFilesOfEndedProcessesAreRemovedAtOpen) {
    const PROCESS_INFORMATION ended = ended_process();
    ASSERT_NE(ended.hProcess, nullptr);
    const std::string dead = std::to_string(ended.dwProcessId), alive = std::to_string(::GetCurrentProcessId());
    struct Case {
        std::string name;
        bool folder, removed;
    };
    // Only the first goes: a plain file with a leading dot, the tag and the id of an ended
    // process. Each of the others misses one of these: a live process, a folder, no tag, no
    // leading dot.
    const Case cases[] = {
        {".a.png.facetraglass-" + dead + "-Ab12Cd", false, true},
        {".d.png.facetraglass-" + alive + "-Ab12Cd", false, false},
        {".e.png.facetraglass-" + dead + "-Ab12Cd", true, false},
        {".i.png.Ab12Cd", false, false},
        {"j.png.facetraglass-" + dead + "-Ab12Cd", false, false},
    };
    for (const Case& c : cases) {
        if (c.folder)
            fs::create_directory(dir_ / c.name);
        else
            std::ofstream(dir_ / c.name) << "left";
    }
    std::string error;
    output::AtomicFile f;
    // The clean-up happens as any output is opened in the folder; the leftovers belong to other
    // names than out.bin.
    ASSERT_TRUE(f.open(utf8(dir_ / "out.bin"), error)) << error;
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir_ / c.name), c.removed) << c.name;
    ::CloseHandle(ended.hThread);
    ::CloseHandle(ended.hProcess);
}

TEST_F(OutputFilesTest, CapturesTakeNumbersInTurnShownWithBackslashes) {
    std::ofstream(dir_ / "facetraglass-0001.png") << "taken";
    fs::create_directory(dir_ / "facetraglass-0002.png");
    const std::string d = utf8(dir_);
    struct Case {
        std::string folder, shown;
    };
    // Anything that bears the name takes the number, a folder too, so counting starts at 0003. A
    // separator at the end of the folder is kept as it was typed; without one a backslash is
    // added.
    const Case cases[] = {
        {d, d + "\\facetraglass-0003.png"},
        {d + "\\", d + "\\facetraglass-0004.png"},
        {d + "/", d + "/facetraglass-0005.png"},
    };
    {
        // All three are held at once, so each create must step past the numbers taken before it.
        output::CaptureFile held[std::size(cases)];
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            std::string error;
            ASSERT_TRUE(held[i].create(cases[i].folder, "png", error)) << error;
            EXPECT_EQ(held[i].path(), cases[i].shown);
        }
        // Written as any output is, onto the empty file that held the number.
        std::string error;
        ASSERT_TRUE(write_and_commit(held[0].path(), "picture", error)) << error;
        // Only this one outlives the block. The other two give their numbers back, and their empty
        // files go when held is destroyed.
        held[0].keep();
    }
    EXPECT_EQ(slurp(dir_ / "facetraglass-0003.png"), "picture");
    EXPECT_FALSE(fs::exists(dir_ / "facetraglass-0004.png"));
    EXPECT_FALSE(fs::exists(dir_ / "facetraglass-0005.png"));
}

TEST_F(OutputFilesTest, ACaptureInAMissingFolderIsOneLineNamingIt) {
    output::CaptureFile c;
    std::string error;
    const std::string folder = utf8(dir_) + "\\missing";
    EXPECT_FALSE(c.create(folder, "png", error));
    // The line names the folder, not the capture file that would have gone into it.
    EXPECT_EQ(error, folder + ": No such file or directory");
}

}  // namespace
