/*
 * Turns a failed write or commit of the output file into a kept error line and a discarded file,
 * through fail_with.
 */
#include "output/file_frame_writer.hpp"

namespace output {

bool FileFrameWriter::start(int width, int height) {
    width_ = width;
    height_ = height;
    return true;
}

bool FileFrameWriter::fail_with(const std::string& line) {
    if (error_.empty()) error_ = line;
    file_.discard();
    return false;
}

bool FileFrameWriter::write(const void* data, std::size_t n) {
    return file_.write(data, n) || fail_with(file_.error());
}

bool FileFrameWriter::commit() {
    std::string error;
    // An empty commit error falls back to the file's own.
    if (file_.commit(error)) return true;
    return fail_with(error.empty() ? file_.error() : error);
}

}  // namespace output
