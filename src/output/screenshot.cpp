/*
 * Claims a capture name, then writes the picture under it through an AtomicFile.
 */
#include "output/screenshot.hpp"

#include "output/atomic_file.hpp"
#include "output/capture_file.hpp"
#include "output/png_file.hpp"

namespace output {

bool save_screenshot(const std::string& folder, const picture::Frame& picture, std::string& path,
                     std::string& error) {
    CaptureFile name;
    AtomicFile file;
    if (!name.create(folder, "png", error) || !file.open(name.path(), error) || !write_png(file, picture, error))
        return false;
    // Reached only once write_png has committed; after any failure `path` is left untouched.
    name.keep();
    path = name.path();
    return true;
}

}  // namespace output
