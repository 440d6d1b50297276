#pragma once
#include <string>

#include "frontends/common/screen_render.hpp"

namespace frontends {

// Writes a picture as an 8-bit RGB PNG. Returns false (and sets `error`) on failure.
bool write_png(const std::string& path, const frontends::Frame& frame, std::string& error);

}  // namespace frontends
