#pragma once
#include <cstddef>
#include <string>

#include "output/atomic_file.hpp"
#include "output/frame_writer.hpp"

namespace output {

// What every format's writer does alike: one output file that appears only when
// complete, the canvas size from start(), and the first failure kept as one line,
// "PATH: reason", with the unfinished file dropped.
class FileFrameWriter : public FrameWriter {
public:
    bool start(int width, int height) override;
    std::string error() const override { return error_; }
    const std::string& path() const override { return file_.shown_path(); }

protected:
    // Opens the temporary file; errors read "PATH: reason".
    bool open_file(const std::string& path, std::string& error) { return file_.open(path, error); }

    bool failed() const { return !error_.empty(); }
    // Keeps the first failure (a whole line) and drops the file; always false.
    bool fail_with(const std::string& line);
    // The same with "PATH: " in front.
    bool fail(const std::string& reason) { return fail_with(file_.shown_path() + ": " + reason); }

    // Appends bytes to the file; a failed write is the writer's failure.
    bool write(const void* data, std::size_t n);
    // Puts the complete file in place.
    bool commit();

    int width() const { return width_; }
    int height() const { return height_; }
    output::AtomicFile& file() { return file_; }

private:
    output::AtomicFile file_;
    int width_ = 0, height_ = 0;
    std::string error_;
};

}  // namespace output
