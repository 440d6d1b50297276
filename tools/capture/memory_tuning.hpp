#pragma once

namespace capture {

// The encoders take and free buffers of a picture's size for every frame, on many
// threads: kept in the heap rather than mapped and unmapped each time, they cost
// no page faults and no lock in the kernel. How to ask for that is the C
// library's own (memory_tuning_glibc.cpp); elsewhere its defaults stay.
void keep_frame_buffers_in_heap();

}  // namespace capture
