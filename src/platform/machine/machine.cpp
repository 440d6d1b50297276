#include "platform/machine/machine.hpp"

#include <time.h>
#include <algorithm>
#include <stdexcept>

namespace pc {

namespace {
std::int64_t host_monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
}  // namespace

void Host::on_idle(Machine& m) { m.advance_to(m.deadline()); }
void Host::on_end(Machine&, const RunResult&) {}

namespace detail {
thread_local constinit std::int64_t unsettled_passes = 0;
thread_local Machine* running = nullptr;
void no_machine_running() { throw std::logic_error("a PC service was called with no machine running"); }
}  // namespace detail

Machine::Machine(const Settings& settings)
    : settings_(settings), costs_(period_costs()), text_mode_(text_mode_for(settings.adapter)) {
    switch (settings_.speed.kind) {
    case Speed::Kind::period: break;
    case Speed::Kind::factor: speed_divisor_ = settings_.speed.factor; break;
    case Speed::Kind::turbo: turbo_ = true; break;
    }
    const CivilTime t = settings_.clock ? *settings_.clock : host_local_time();
    poweron_epoch_ = civil_to_epoch(t);
    // DOS sets the tick count from the time of day; the BIOS day (1,573,040 ticks) is
    // a tenth of a second short of 24 hours, so the last moments before midnight
    // stay on the day's last tick.
    const std::int64_t day_ns = (static_cast<std::int64_t>(t.hour) * 3600 + t.minute * 60 + t.second) * 1'000'000'000;
    poweron_tick_ = std::min(bios_clock::ticks_in(day_ns), bios_clock::ticks_per_day - 1);
    poweron_tick_ns_ = std::max<std::int64_t>(0, day_ns - bios_clock::ns_of_tick(poweron_tick_));
    last_read_day_ = 0;
    plain_speed_ = !turbo_ && speed_divisor_ == 1.0;
}

Machine::~Machine() = default;

void Machine::enter_graphics(const VideoMode& mode) {
    graphics_.set_mode(mode);
    text_.cursor_row = 0;  // a BIOS mode set homes the cursor
    text_.cursor_col = 0;
    in_graphics_ = true;
    ++mode_gen_;
}

void Machine::enter_text() {
    // A BIOS mode set clears the text screen and homes the cursor.
    text_.fill(0x07);
    text_.cursor_row = 0;
    text_.cursor_col = 0;
    text_.all_rows_changed();  // the screen is shown again, all of it
    in_graphics_ = false;
    ++mode_gen_;
}

void Machine::spend_scaled(std::int64_t ns) {
    std::int64_t end = now_;
    if (follow_wall_) {
        end = std::max(now_, host_monotonic_ns() - turbo_origin_);
    } else if (ns > 0) {
        // Work never takes less than the clock's nanosecond, so that emulated time
        // moves at every speed.
        end += std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(ns) / speed_divisor_));
    }
    if (end < deadline_)
        now_ = end;
    else
        pass_time_to(end);
}

void Machine::settle_passes() {
    if (detail::running != this) return;
    std::int64_t n = detail::unsettled_passes;
    detail::unsettled_passes = 0;
    if (follow_wall_) {
        // The host's clock, read once, stands for every pass since the last service.
        spend_scaled(costs_.busy_pass);
        return;
    }
    if (!host_ || serving_) {
        now_ += n * pass_ns_;  // no deadline would be served
        return;
    }
    while (n > 0) {
        // The passes that end short of the deadline go on the clock at once; the one
        // that reaches it meets it at its own moment, as any work does, and the host
        // may end the run there.
        const std::int64_t short_of = deadline_ > now_ ? (deadline_ - now_ - 1) / pass_ns_ : 0;
        if (short_of >= n) {
            now_ += n * pass_ns_;
            return;
        }
        now_ += short_of * pass_ns_;
        n -= short_of + 1;
        pass_time_to(now_ + pass_ns_);
    }
}

void Machine::advance_to(std::int64_t t) {
    if (detail::unsettled_passes != 0) settle_passes();
    if (t > now_ && follow_wall_) turbo_origin_ = std::min(turbo_origin_, host_monotonic_ns() - t);
    pass_time_to(std::max(now_, t));
}

void Machine::pass_time_to(std::int64_t end) {
    if (serving_ || !host_ || end < deadline_) {
        now_ = std::max(now_, end);
        return;
    }
    serving_ = true;
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{serving_};
    while (end >= deadline_) {
        now_ = std::max(now_, deadline_);
        const std::int64_t before = deadline_;
        host_->on_deadline(*this);
        if (deadline_ == before) break;  // the host set nothing later: don't loop on it
    }
    now_ = std::max(now_, end);
}

void Machine::wait_for_key() {
    if (detail::unsettled_passes != 0) settle_passes();
    while (!keyboard_.has_char() && !keyboard_.break_pending()) {
        if (!host_ || deadline_ == INT64_MAX) throw std::logic_error("the program waits for a key that can never come");
        const std::int64_t before = now_;
        const std::int64_t before_deadline = deadline_;
        host_->on_idle(*this);
        if (now_ == before && deadline_ == before_deadline && !keyboard_.has_char() && !keyboard_.break_pending())
            advance_to(deadline_);
    }
}

std::int64_t Machine::frame_period_ns() const { return static_cast<std::int64_t>(1e9 / video_mode().refresh_hz); }

std::int64_t Machine::epoch_seconds() const { return poweron_epoch_ + now_ / 1'000'000'000; }

std::uint32_t Machine::read_bios_ticks(bool& midnight) {
    const std::int64_t total = poweron_tick_ + bios_clock::ticks_in(poweron_tick_ns_ + now_);
    const std::int64_t day = total / bios_clock::ticks_per_day;
    midnight = day > last_read_day_;
    last_read_day_ = day;
    return static_cast<std::uint32_t>(total % bios_clock::ticks_per_day);
}

void Machine::stop(EndReason reason, int status) { throw ProgramEnd{reason, status}; }

RunResult Machine::run(const std::function<void()>& program, std::FILE* out) {
    // This machine is the thread's current one until the run ends, however it ends.
    struct Current {
        Machine* const machine = detail::running;
        ~Current() {
            detail::running = machine;
            detail::unsettled_passes = 0;
        }
    } const previous;
    if (previous.machine) previous.machine->settle_passes();
    detail::running = this;
    detail::unsettled_passes = 0;
    RunResult r;
    if (turbo_) {
        // Turbo follows the wall clock where the host does; elsewhere nothing
        // may depend on the wall clock, so work counts at a fixed factor.
        follow_wall_ = host_ && host_->follows_wall_clock();
        speed_divisor_ = follow_wall_ ? 1.0 : unpaced_turbo_factor;
        turbo_origin_ = host_monotonic_ns() - now_;
    }
    // One busy pass as spend() would count it at this speed.
    pass_ns_ = plain_speed_ ? costs_.busy_pass
                            : std::max<std::int64_t>(
                                  1, static_cast<std::int64_t>(static_cast<double>(costs_.busy_pass) / speed_divisor_));
    try {
        if (host_) host_->on_start(*this);
        program();
        settle_passes();             // passes after the last service; a deadline among them may still end the run
        r.reason = EndReason::exit;  // returning from main is exit(0) too
        r.status = 0;
    } catch (const ProgramEnd& end) {
        r.reason = end.reason;
        r.status = end.status;
    } catch (...) {
        trace_.flush();
        throw;
    }
    r.time_ns = now_;
    trace_.flush();
    if (host_) host_->on_end(*this, r);
    if (out && !output_.empty()) {
        std::fwrite(output_.data(), 1, output_.size(), out);
        std::fflush(out);
    }
    return r;
}

}  // namespace pc
