#include "memory_tuning.hpp"

namespace capture {

// A C library without glibc's tuning keeps its own defaults.
void keep_frame_buffers_in_heap() {}

}  // namespace capture
