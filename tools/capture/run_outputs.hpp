#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture_options.hpp"
#include "output/atomic_file.hpp"
#include "output/fan_out_recorder.hpp"
#include "output/recorder.hpp"
#include "output/sampling_host.hpp"
#include "output/work_queue.hpp"
#include "platform/machine/machine.hpp"

namespace capture {

// The files a run writes. All are opened before the run, so that a bad path fails at
// once; each is written to a temporary file and put in place only when it is whole,
// or, where it must be written in place, kept as it was until then.
class RunOutputs {
public:
    // False with one line ("PATH: reason") for the first output that cannot be opened.
    bool open(const Options& o, std::string& error);
    // Once open, one line for each output that cannot be kept whole if the run is
    // killed: a file rewritten in place, as no new file can be renamed onto it.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The host to run the machine with: `inner`, or a sampling host before it when
    // the run is recorded.
    pc::Host& host(pc::Host& inner);
    // Where the trace goes; nullptr without --trace.
    std::FILE* trace();

    // After the run (the machine's trace closed): writes the screen files and finishes
    // the recordings. One line for each output that failed; the others are in place.
    std::vector<std::string> finish(const pc::Machine& m, const pc::RunResult& r);

private:
    Options options_;
    std::vector<std::string> warnings_;
    output::AtomicFile png_, dump_, trace_;
    std::shared_ptr<output::WorkQueue> queue_;
    std::unique_ptr<output::Recorder> gif_, webp_;
    output::FanOutRecorder recorders_;
    std::optional<output::SamplingHost> sampler_;
};

}  // namespace capture
