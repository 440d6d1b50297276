/*
 * Raises two of glibc's malloc thresholds, so that large freed buffers stay in the process for
 * reuse.
 */
#include <malloc.h>

#include "memory_tuning.hpp"

namespace capture {

void keep_frame_buffers_in_heap() {
    // 32 MiB is the highest value glibc accepts here on 64-bit systems; a larger one would be
    // refused and change nothing.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace capture
