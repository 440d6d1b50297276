#pragma once
#include <memory>
#include <string>

#include "output/frame_writer.hpp"
#include "output/work_queue.hpp"

namespace output {

// Creates the GIF writer with its temporary file; nullptr (and `error`) when it
// cannot. Frames are written as they come: only the rectangle that changed, with
// unchanged pixels transparent, in the first frame's colour table where that holds
// the frame's colours, else in a local table of its own. Delays are in hundredths
// of a second; the animation loops forever. Frames are coded on the queue's threads
// (nullptr: a queue of its own, one thread a core).
std::unique_ptr<FrameWriter> open_gif_writer(const std::string& path, std::string& error,
                                             std::shared_ptr<WorkQueue> queue = nullptr);

}  // namespace output
