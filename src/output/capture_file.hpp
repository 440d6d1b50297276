#pragma once
#include <string>
#include <string_view>

namespace output {

// The name of a window's capture, held while the capture is written: the first free
// facetraglass-NNNN.EXTENSION in a folder, made there as an empty file. The capture
// itself is written as any output is (AtomicFile) and renamed onto it when whole, so
// that it never takes the place of anything but this empty file; until then the
// empty file keeps other screenshots and recordings, of this process or another, off
// the number. Unless kept, the empty file is removed when this goes.
class CaptureFile {
public:
    CaptureFile() = default;
    ~CaptureFile();
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    // Makes the file in `folder` (empty: the current folder). A name counts as taken
    // when anything stands there, a link that leads nowhere too; the file is made
    // only where nothing is, never through a link, and where another file appears
    // under the name first, the next number is tried. False (and `error` set, one
    // line) when no file could be made.
    bool create(const std::string& folder, std::string_view extension, std::string& error);

    // The folder and the name, as it is shown; empty until made.
    const std::string& path() const { return path_; }

    // The capture is in place under the name: it stays.
    void keep();

private:
    void remove();

    // Each OS's own steps, in capture_file_OS.cpp; those that can fail return the
    // errno they failed with, 0 when they did not.
    static std::string shown_as_folder(const std::string& folder);  // what a name is shown after
    static int open_folder(const std::string& folder, int& dir);
    static void close_folder(int dir);
    static bool taken(int dir, const std::string& name);
    // The empty file, made where nothing stands (EEXIST where anything does).
    static int create_empty(int dir, const std::string& name);
    static void remove_file(int dir, const std::string& name);

    int folder_ = -1;  // where the name was made
    std::string name_, path_;
};

}  // namespace output
