/*
 * Takes a run's files from opening to completion. open must come first: it opens each requested
 * output and creates the recorders; host then puts a sampler in front of the machine's host to
 * feed them, and finish, after the run, ends the recordings and writes the screen files and the
 * trace. The copy of the options made in open decides in finish which files are due.
 */
#include "run_outputs.hpp"

#include "picture/screen_render.hpp"
#include "output/output_place.hpp"
#include "output/png_file.hpp"
#include "output/work_queue.hpp"

namespace capture {

namespace {

// Graphics give one byte a pixel, so 320 x 200 would make 64000 bytes; text gives the screen
// memory as it is. The cast comes before the multiplication, so the product is computed as size_t.
void write_dump(output::AtomicFile& f, const pc::Machine& m) {
    if (m.in_graphics()) {
        const auto& g = m.graphics();
        f.write(g.pixels(), static_cast<std::size_t>(g.width()) * g.height());
    } else {
        f.write(m.text().memory(), pc::TextScreen::bytes);
    }
}

}  // namespace

// Stops at the first failure; outputs opened before it stay uncommitted.
bool RunOutputs::open(const Options& o, std::string& error) {
    options_ = o;
    if (o.png && !png_.open(*o.png, error)) return false;
    if (o.dump && !dump_.open(*o.dump, error)) return false;
    if (o.trace && !trace_.open(*o.trace, error)) return false;
    // GIF and WebP share one set of threads, a thread a core, which also draw the
    // pictures.
    if (o.gif || o.webp) queue_ = std::make_shared<output::WorkQueue>(output::WorkQueue::cores());
    if (o.gif && !(gif_ = output::open_recorder(output::Format::gif, *o.gif, error, queue_))) return false;
    if (o.webp && !(webp_ = output::open_recorder(output::Format::webp, *o.webp, error, queue_))) return false;
    // The fan-out is given the recorders themselves, while gif_ and webp_ go on owning them.
    if (gif_) recorders_.add_recorder(*gif_);
    if (webp_) recorders_.add_recorder(*webp_);
    for (const auto* path : {&o.png, &o.dump, &o.trace, &o.gif, &o.webp}) {
        output::OutputPlace place;
        if (*path && output::find_output_place(**path, place) == 0 && place.kind == output::OutputPlace::Kind::in_place)
            warnings_.push_back(output::AtomicFile::shown(**path) +
                                ": no new file can take its place here: rewritten in place at the end, and incomplete "
                                "if the run is killed while it is written");
    }
    return true;
}

// Without a recording the machine runs on inner directly. Otherwise the result refers to sampler_,
// so a second call would destroy the host the first one returned.
pc::Host& RunOutputs::host(pc::Host& inner) {
    if (!gif_ && !webp_) return inner;
    sampler_.emplace(inner, recorders_, options_.fps, queue_);
    return *sampler_;
}

std::FILE* RunOutputs::trace() { return trace_.is_open() ? trace_.stream() : nullptr; }

std::vector<std::string> RunOutputs::finish(const pc::Machine& m, const pc::RunResult& r) {
    std::vector<std::string> errors;
    std::string error;
    // One failure does not stop the rest: each output is tried and adds its own line. The run's
    // end time is passed on to close each recording.
    for (output::Recorder* rec : {gif_.get(), webp_.get()})
        if (rec && !rec->finish(r.time_ns)) errors.push_back(rec->error());
    if (options_.png) {
        picture::Frame native, shown;
        // Fills both frames, but only the one as the monitor shows it goes into the PNG.
        picture::render_monitor(m, r.time_ns, native, shown);
        if (!output::write_png(png_, shown, error)) errors.push_back(error);
    }
    if (options_.dump) {
        write_dump(dump_, m);  // a failed write fails the commit
        if (!dump_.commit(error)) errors.push_back(error);
    }
    if (options_.trace && !trace_.commit(error)) errors.push_back(error);
    return errors;
}

}  // namespace capture
