#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/keyboard/keyboard.hpp"
#include "platform/machine/busy_passes.hpp"
#include "platform/machine/costs.hpp"
#include "platform/machine/host.hpp"
#include "platform/machine/settings.hpp"
#include "platform/machine/trace.hpp"
#include "platform/video/graphics_adapter.hpp"
#include "platform/video/text_screen.hpp"
#include "platform/video/video_mode.hpp"

namespace pc {

enum class EndReason {
    exit,        // the program called exit
    break_key,   // Ctrl+C or Ctrl+Break noticed at a keyboard poll
    time_limit,  // the host's time limit
    host_stop,   // the host ended it: window closed, signal
};

struct RunResult {
    EndReason reason = EndReason::exit;
    int status = 0;
    std::int64_t time_ns = 0;  // emulated time at the end
};

// Thrown to unwind the program when the run ends. Not a std::exception, so that
// nothing but Machine::run catches it.
struct ProgramEnd {
    EndReason reason;
    int status;
};

// The emulated PC: adapter, text screen, keyboard, memory and the BIOS clock, all
// on one virtual clock, with the trace of the services the program calls. One
// machine per run; nothing outlives it.
class Machine {
public:
    explicit Machine(const Settings& settings);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Runs `program` with this machine current on this thread until it ends.
    // Program output collected by printf is written to `out` after the host's on_end.
    // Never inlined: a build that catches exceptions only in the functions it
    // names (the page's) names this one, and its catch must stay in it.
    [[gnu::noinline]] RunResult run(const std::function<void()>& program, std::FILE* out = stdout);

    const Settings& settings() const { return settings_; }
    Adapter adapter() const { return settings_.adapter; }
    const Costs& costs() const { return costs_; }

    GraphicsAdapter& graphics() { return graphics_; }
    const GraphicsAdapter& graphics() const { return graphics_; }
    TextScreen& text() { return text_; }
    const TextScreen& text() const { return text_; }
    Keyboard& keyboard() { return keyboard_; }
    Trace& trace() { return trace_; }

    // What the monitor shows: the text screen or the graphics framebuffer.
    bool in_graphics() const { return in_graphics_; }
    const VideoMode& video_mode() const { return in_graphics_ ? graphics_.mode() : text_mode_; }
    void enter_graphics(const VideoMode& mode);
    void enter_text();
    // Bumped at every switch between text and graphics or between modes.
    std::uint64_t mode_generation() const { return mode_gen_; }

    // ---- time -------------------------------------------------------------
    // Emulated nanoseconds since power-on, the delay loop's passes settled first.
    std::int64_t now() {
        if (detail::unsettled_passes != 0) settle_passes();
        return now_;
    }
    // The same moment for a reader that may not serve deadlines: the passes not yet
    // settled counted in, none when called from a host's deadline.
    std::int64_t now() const { return now_ + unsettled_ns(); }
    // Work of the period PC: advances the clock by `ns` scaled by the speed setting.
    // A deadline within the work is served at its own moment.
    void spend(std::int64_t ns) {
        if (detail::unsettled_passes != 0) settle_passes();
        if (!plain_speed_) return spend_scaled(ns);
        if (now_ + ns < deadline_)
            now_ += ns;
        else
            pass_time_to(now_ + ns);
    }
    // Lets emulated time pass (idle) up to `t`, serving every deadline on the way.
    void advance_to(std::int64_t t);
    // Blocks until getch has a character or a break is pending.
    void wait_for_key();

    // The passes of a delay loop (cpu_pass) only count themselves. This puts them on
    // the clock, each costing the busy-pass time, and serves every deadline a pass
    // reaches at the deadline's own moment, exactly as spending the passes one by one
    // would. Done at every service the program calls and at the end of the run, so
    // the program sees no difference; neither does a host, at the cost of being called
    // a little later in wall time. Only the running machine settles.
    void settle_passes();

    void set_host(Host* h) { host_ = h; }
    Host* host() const { return host_; }
    std::int64_t deadline() const { return deadline_; }
    void set_deadline(std::int64_t t) {
        if (detail::unsettled_passes != 0) settle_passes();
        deadline_ = t;
    }

    // Turbo on a host that does not follow the wall clock: work counts as at this
    // factor, the largest FACETRAGLASS_SPEED takes.
    static constexpr double unpaced_turbo_factor = 1000.0;

    // Display refresh on the adapter's own rate.
    std::int64_t frame_period_ns() const;

    // Unix time (the power-on clock read as UTC) and BIOS ticks at the current moment.
    std::int64_t epoch_seconds() const;
    // Ticks since midnight 0..1,573,039; `midnight` is the BIOS flag, cleared by reading.
    std::uint32_t read_bios_ticks(bool& midnight);

    // ---- memory and standard output ---------------------------------------
    // Conventional memory the program's allocations may take, in bytes.
    std::size_t memory_limit() const { return memory_limit_; }
    void set_memory_limit(std::size_t bytes) { memory_limit_ = bytes; }
    // What the program wrote to its standard output; handed to the host after the run.
    std::string& output() { return output_; }

    // The software loaded on this PC keeps its variables here, so that they live and
    // die with the machine; the machine never looks inside.
    struct Software {
        virtual ~Software() = default;
    };
    Software* software() const { return software_.get(); }
    void load_software(std::unique_ptr<Software> s) { software_ = std::move(s); }

    // Ends the run: unwinds the program.
    [[noreturn]] void stop(EndReason reason, int status);

private:
    std::int64_t unsettled_ns() const;
    void spend_scaled(std::int64_t ns);
    // Moves the clock to `end`, stopping at each deadline on the way to serve it.
    void pass_time_to(std::int64_t end);

    Settings settings_;
    Costs costs_;
    GraphicsAdapter graphics_;
    TextScreen text_;
    Keyboard keyboard_;
    Trace trace_;
    VideoMode text_mode_;
    bool in_graphics_ = false;
    std::uint64_t mode_gen_ = 0;

    std::int64_t now_ = 0;
    std::int64_t deadline_ = INT64_MAX;
    Host* host_ = nullptr;
    bool serving_ = false;
    double speed_divisor_ = 1.0;
    bool plain_speed_ = true;   // period speed: no scaling, no wall clock
    std::int64_t pass_ns_ = 0;  // one busy pass at the speed setting
    bool turbo_ = false;
    bool follow_wall_ = false;       // turbo on a host that follows the wall clock
    std::int64_t turbo_origin_ = 0;  // host steady clock at power-on minus emulated offset

    std::int64_t poweron_epoch_ = 0;    // seconds, civil time read as UTC
    std::int64_t poweron_tick_ = 0;     // BIOS tick count at power-on
    std::int64_t poweron_tick_ns_ = 0;  // ns into that tick at power-on
    std::int64_t last_read_day_ = 0;

    std::size_t memory_limit_ = 500 * 1024;
    std::string output_;
    std::unique_ptr<Software> software_;
};

namespace detail {
extern thread_local Machine* running;
[[noreturn]] void no_machine_running();
}  // namespace detail

inline std::int64_t Machine::unsettled_ns() const {
    return detail::running == this && !follow_wall_ ? detail::unsettled_passes * pass_ns_ : 0;
}

// The machine whose program is running on this thread. Only valid inside run().
inline Machine& current_machine() {
    if (!detail::running) detail::no_machine_running();
    return *detail::running;
}

}  // namespace pc
