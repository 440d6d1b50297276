#include "output/sampling_host.hpp"

#include <algorithm>
#include <atomic>

namespace output {

SamplingHost::SamplingHost(pc::Host& inner, Recorder& recorder, int fps, std::shared_ptr<WorkQueue> queue)
    : inner_(inner), recorder_(recorder), fps_(std::max(fps, 1)), queue_(std::move(queue)) {
    recorder_.set_frame_period(1'000'000'000 / fps_);
}

std::shared_ptr<SamplingHost::Picture> SamplingHost::spare_picture() {
    for (auto& p : pictures_)
        if (p.use_count() == 1) {
            // The drawing thread's last use of it comes before its release of it.
            std::atomic_thread_fence(std::memory_order_acquire);
            return p;
        }
    pictures_.push_back(std::make_shared<Picture>());
    return pictures_.back();
}

void SamplingHost::deliver(bool all) {
    while (!drawing_.empty()) {
        Drawing& d = drawing_.front();
        const bool keep = !all && drawing_.size() <= queue_->threads();
        if (keep && d.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        d.done.wait();
        if (ok_) ok_ = recorder_.add_taking(d.from, d.picture->frame);
        drawing_.pop_front();
    }
}

void SamplingHost::sample(const pc::Machine& m, std::int64_t t, bool even_unchanged) {
    if (!ok_) return;
    std::int64_t from = t;
    if (!started_) {
        if (!even_unchanged && (!power_on_ || !power_on_->changed_in(m))) return;
        started_ = true;
        from = 0;
    }
    // A graphics screen the program left alone is the same picture: the frame before
    // just lasts longer. (Text is drawn each time: its cursor and attributes blink.)
    const pc::GraphicsAdapter& g = m.graphics();
    const GraphicsState now{m.mode_generation(), g.pixel_generation(), g.colour_generation()};
    if (m.in_graphics() && has_graphics_ && now == graphics_) return;
    has_graphics_ = m.in_graphics();
    graphics_ = now;
    // The picture and its blink phase of the same moment, the one the machine has
    // reached: what --png shows when the run stops there.
    const auto refresh = static_cast<std::uint64_t>(m.now() / std::max<std::int64_t>(1, m.frame_period_ns()));
    if (!queue_) {
        picture::render_screen(m, refresh, frame_);
        ok_ = recorder_.add_taking(from, frame_);
        return;
    }
    auto picture = spare_picture();
    picture->screen.take(m, refresh);
    auto done = std::make_shared<std::promise<void>>();
    drawing_.push_back({picture, done->get_future(), from});
    queue_->submit_first([picture, done](unsigned) {
        picture->screen.render(picture->frame);
        done->set_value();
    });
    deliver(false);
}

void SamplingHost::schedule(pc::Machine& m) { m.set_deadline(std::min(inner_deadline_, sample_time(next_))); }

void SamplingHost::on_start(pc::Machine& m) {
    power_on_.emplace(m);
    inner_.on_start(m);
    inner_deadline_ = m.deadline();
    // Samples come before the host's work at the same moment: the host may end the
    // run there, and that moment's picture belongs in the recording.
    while (sample_time(next_) <= m.now()) sample(m, sample_time(next_++));
    schedule(m);
}

void SamplingHost::on_deadline(pc::Machine& m) {
    // A long service call can pass several sample times; each gets the picture as
    // it stands now, the nearest the machine comes to that moment.
    while (sample_time(next_) <= m.now()) sample(m, sample_time(next_++));
    if (m.now() >= inner_deadline_) {
        m.set_deadline(inner_deadline_);
        inner_.on_deadline(m);
        inner_deadline_ = m.deadline();
    }
    schedule(m);
}

// The host waits for the earlier of its own deadline and the next sample; letting
// time pass serves both through on_deadline.
void SamplingHost::on_idle(pc::Machine& m) { inner_.on_idle(m); }

void SamplingHost::on_end(pc::Machine& m, const pc::RunResult& result) {
    sample(m, result.time_ns, true);
    if (queue_) deliver(true);
    inner_.on_end(m, result);
}

}  // namespace output
