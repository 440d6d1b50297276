#pragma once
#include <string>
#include <string_view>

namespace output {

// A capture file just made, empty, under the first free number.
struct CaptureFile {
    int fd = -1;       // open for writing; the caller closes it
    std::string path;  // the folder and the name, as it is shown
};

// Makes the first free facetraglass-NNNN.EXTENSION in `folder` (empty: the current
// folder). A name counts as taken when anything stands there, a link that leads
// nowhere too; the file is made only where nothing is, never through a link, and
// where another file appears under the name first, the next number is tried. False
// (and `error` set, one line) when no file could be made.
bool create_capture_file(const std::string& folder, std::string_view extension, CaptureFile& out, std::string& error);

}  // namespace output
