#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "frontends/common/host_io.hpp"
#include "frontends/common/key_entry.hpp"
#include "frontends/common/wall_pacer.hpp"
#include "platform/machine/host.hpp"

namespace frontends {

// The host of every front end that shows the machine to a person: emulated time
// kept in step with wall time, a frame at each of the emulated display's
// refreshes, and a look for a stop request (a stop signal, the front end closed)
// at least every stop_look_ns of wall time at any speed (a wait of a front end
// that no such request reaches unannounced excepted). How it waits and how it
// shows a frame are the front end's (HostIo); nothing here is tied to an
// operating system, so a browser host needs only those two pieces.
class PacedHost final : public pc::Host {
public:
    using WallClock = std::function<std::int64_t()>;
    // The stop signal caught, or 0.
    using StopSignal = std::function<int()>;

    static constexpr std::int64_t stop_look_ns = frontends::stop_look_ns;

    PacedHost(HostIo& io, StopSignal stop_signal, WallClock clock = monotonic_ns);

    bool follows_wall_clock() const override { return true; }
    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;
    void on_idle(pc::Machine& m) override;
    void on_end(pc::Machine& m, const pc::RunResult& result) override;

private:
    // Waits until wall time `due`, in slices no longer than the front end's
    // longest_wait_ns() with a stop check after each. With `until_key`, returns true as soon as a key came.
    bool wait_until(pc::Machine& m, std::int64_t due, bool until_key);
    void stop_if_asked(pc::Machine& m);
    void show_frame(pc::Machine& m);
    void schedule(pc::Machine& m);
    void note_work(std::int64_t wall, std::int64_t emu);
    void resume(pc::Machine& m);

    HostIo& io_;
    StopSignal stop_signal_;
    WallClock clock_;
    std::optional<KeyEntry> keys_;
    WallPacer pacer_;
    std::int64_t next_frame_ = 0;
    // Emulated time that passes in a fraction of stop_look_ns of the program's
    // work, as last measured: no deadline lies further ahead than that. It starts
    // small, as the pace is not known yet, and grows as it is measured.
    std::int64_t look_ahead_ = 1;
    std::int64_t resumed_wall_ = 0, resumed_emu_ = 0;  // when the program last went on
    bool idle_ = false;
};

}  // namespace frontends
