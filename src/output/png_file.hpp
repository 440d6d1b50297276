#pragma once
#include <string>

#include "picture/screen_render.hpp"
#include "output/atomic_file.hpp"

namespace output {

// Writes a picture as a PNG into the open `file` and commits it: with a palette (4
// bits a pixel up to 16 colours, else 8) when it has at most 256 colours, else as
// 8-bit RGB. Returns false (and sets `error`, one line "PATH: reason") on failure;
// then nothing is left at the file's name.
bool write_png(AtomicFile& file, const picture::Frame& frame, std::string& error);

}  // namespace output
