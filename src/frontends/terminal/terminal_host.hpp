#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/cell_grid.hpp"
#include "frontends/terminal/colour_tier.hpp"
#include "frontends/common/wall_pacer.hpp"
#include "frontends/terminal/key_decoder.hpp"
#include "frontends/terminal/machine_picture.hpp"
#include "platform/machine/host.hpp"
#include "frontends/terminal/screen_encoder.hpp"
#include "frontends/terminal/signal_watch.hpp"
#include "frontends/terminal/terminal_session.hpp"

namespace terminal {

struct TerminalOptions {
    ColourTier tier = ColourTier::ansi16;
    Charset charset = Charset::utf8;
    int in_fd = 0;
    int out_fd = 1;
};

// Shows the machine in a terminal and types the terminal's keys on it, keeping
// emulated time in step with wall time by sleeping in poll.
class TerminalHost : public pc::Host {
public:
    explicit TerminalHost(const TerminalOptions& options);

    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;
    void on_idle(pc::Machine& m) override;
    void on_end(pc::Machine& m, const pc::RunResult& result) override;
    bool follows_wall_clock() const override { return true; }

    // The signal that ended the run, or 0.
    int ending_signal() const { return ending_signal_; }
    std::uint64_t bytes_written() const { return bytes_written_; }

private:
    // Sleeps until wall time `wall`, taking input and signals as they come. With
    // `until_key`, returns early (true) once a key or a break has been typed.
    bool wait_until(pc::Machine& m, std::int64_t wall, bool until_key);
    // Reads what the terminal sent and types it; true when a key or break was typed.
    bool take_input(pc::Machine& m);
    void take_signals(pc::Machine& m);
    void show_frame(pc::Machine& m);
    void schedule(pc::Machine& m);
    [[noreturn]] void end_by_signal(pc::Machine& m, int sig);

    TerminalOptions options_;
    TerminalSession session_;
    std::optional<SignalWatch> signals_;
    frontends::WallPacer pacer_;
    KeyDecoder keys_;
    std::vector<pc::KeyInput> events_;
    CellGrid grid_;
    ScreenEncoder encoder_;
    PictureWatch watch_;
    std::string out_;
    bool resize_pending_ = false;
    int ending_signal_ = 0;
    std::uint64_t bytes_written_ = 0;
};

}  // namespace terminal
