#pragma once
#include <string>

#include "picture/screen_render.hpp"

namespace output {

// Writes `picture` as a PNG under the next free capture name in `folder` (empty: the
// current folder), see CaptureFile; it appears there only whole. `path` is the file
// as it is shown. False, with `error` one line and nothing left under the name, when
// it could not be written.
bool save_screenshot(const std::string& folder, const picture::Frame& picture, std::string& path, std::string& error);

}  // namespace output
