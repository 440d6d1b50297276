#include "frontends/terminal/terminal_io.hpp"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "frontends/common/stop_signals.hpp"
#include "frontends/common/wall_pacer.hpp"
#include "frontends/terminal/graphics_query.hpp"
#include "frontends/terminal/poll_timeout.hpp"
#include "frontends/terminal/tmux_passthrough.hpp"
#include "platform/machine/machine.hpp"

namespace terminal {

namespace {

// Ends a DCS or APC string (a sixel or a kitty image); outside one, terminals ignore it.
constexpr std::string_view string_terminator = "\x1b\\";

}  // namespace

TerminalIo::TerminalIo(const TerminalOptions& options)
    : options_(options),
      writer_(options.out_fd),
      session_(options.in_fd, writer_),
      encoder_(options.tier, options.charset) {}

void TerminalIo::begin(const pc::Machine&) {
    signals_.emplace();
    session_.enter();
    if (options_.graphics != settings::TerminalGraphics::blocks) {
        ask_terminal(options_.in_fd, writer_, decoder_, early_keys_);
        // tmux answers for itself; the terminal outside it answers only through
        // the passthrough, where that is on, and it then says what it draws.
        const bool tmux = inside_tmux(decoder_.replies());
        if (tmux) {
            decoder_.forget_replies();
            ask_terminal(options_.in_fd, writer_, decoder_, early_keys_, outer_graphics_query());
        }
        const TerminalReplies& r = decoder_.replies();
        through_tmux_ = tmux && r.attributes;
        pixels_ = PixelPicture(choose_method(options_.graphics, r), options_.tier, r.sixel_max_w, r.sixel_max_h);
        if (through_tmux_) pixels_.pass_through_tmux(std::max(0, r.cursor_col - 1), std::max(0, r.cursor_row - 1));
        // A terminal that knew no query may have shown some of it.
        writer_.write("\x1b[2J", frontends::StopSignals::wake_fd());
    }
    measure();
}

void TerminalIo::measure() {
    int cols = 0, rows = 0, xpixel = 0, ypixel = 0;
    session_.measure(cols, rows);
    session_.measure_pixels(xpixel, ypixel);
    grid_.resize(cols, rows);
    encoder_.forget();
    watch_.forget();
    pixels_.resize(cols, rows, cell_pixels(xpixel, ypixel, cols, rows, decoder_.replies(), through_tmux_));
}

void TerminalIo::switch_pixels(bool on) {
    on_pixels_ = on;
    encoder_.forget();
    watch_.forget();
    grid_.drawn_from.picture = DrawnFrom::Picture::none;
    pixels_.forget();
    if (!on) out_ += pixels_.clear_sequence();
}

void TerminalIo::clear_pixels() {
    // A frame cut short may have stopped inside an image's string: ended first, or
    // the terminal would take the clearing for more of the image and keep it.
    std::string out = frame_cut_ ? std::string(string_terminator) : std::string();
    // Through tmux, the outer terminal may be left inside the image tmux passed on.
    if (frame_cut_ && through_tmux_) out += tmux_cut_terminator;
    frame_cut_ = false;
    out += pixels_.clear_sequence();
    writer_.write(out, frontends::StopSignals::wake_fd(), TerminalSession::restore_grace_ns);
}

void TerminalIo::end() {
    // No image stays behind, whatever the terminal does with them on leaving.
    if (on_pixels_) clear_pixels();
    // Before the machine writes the program's output, so that it lands on the
    // normal screen.
    session_.restore();
}

void TerminalIo::wait(std::int64_t until, frontends::KeyEntry& keys) {
    take_signals();
    // The run ends at the host's next look. Nothing more is read: a job sent to
    // the background while stopped would be stopped again by reading (SIGTTIN).
    if (frontends::StopSignals::caught()) return;
    if (take_input(keys)) return;
    // A lone ESC becomes the Esc key when its wait is over, if that comes first.
    std::int64_t target = until;
    if (const auto due = decoder_.flush_due()) target = std::min(target, *due);
    const std::int64_t now = frontends::monotonic_ns();
    if (now < target) {
        pollfd fds[3] = {{options_.in_fd, POLLIN, 0},
                         {signals_ ? signals_->wake_fd() : -1, POLLIN, 0},
                         {frontends::StopSignals::wake_fd(), POLLIN, 0}};
        const timespec timeout = poll_timeout(target - now);
        if (::ppoll(fds, 3, &timeout, nullptr) > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            hang_up();
            return;
        }
    }
    take_signals();
    if (!frontends::StopSignals::caught()) take_input(keys);
}

bool TerminalIo::take_input(frontends::KeyEntry& keys) {
    inputs_.clear();
    inputs_.swap(early_keys_);
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(options_.in_fd, buf, sizeof buf);
        if (n > 0) {
            decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), frontends::monotonic_ns(), inputs_);
            if (static_cast<std::size_t>(n) == sizeof buf) continue;
        } else if (n < 0 && errno == EINTR) {
            continue;
        }
        break;
    }
    decoder_.flush_stale(frontends::monotonic_ns(), inputs_);
    // Straight onto the PC's keyboard: a paste longer than its buffer is cut
    // there, as on the PC, instead of queueing in front of it.
    for (const pc::KeyInput& k : inputs_) keys.enter(k);
    return !inputs_.empty();
}

void TerminalIo::take_signals() {
    if (!signals_) return;
    SignalWatch::Seen seen = signals_->take();
    if (seen.stop) {
        // Give the shell its terminal back while stopped, without our images.
        if (on_pixels_) clear_pixels();
        session_.restore();
        signals_->stop_process();
        seen.continued = true;
    }
    if (seen.continued) {
        // Killed while stopped (bash's kill sends SIGTERM, then SIGCONT): the run
        // ends, and the terminal is the shell's.
        if (frontends::StopSignals::caught()) return;
        // Whoever had the terminal meanwhile may have changed anything.
        session_.enter();
        resize_pending_ = true;
    }
    if (seen.resized) resize_pending_ = true;
}

void TerminalIo::hang_up() {
    // As if the terminal's hang-up signal had come: the run ends at the host's
    // next look and the process by that signal.
    std::raise(SIGHUP);
}

void TerminalIo::show(const pc::Machine& m, std::uint64_t frame_number) {
    out_.clear();
    if (resize_pending_) {
        resize_pending_ = false;
        measure();
        out_ += "\x1b[0m\x1b[2J";
    }
    if (pixels_.takes(m) != on_pixels_) switch_pixels(!on_pixels_);
    if (on_pixels_) {
        pixels_.show(m, out_);
    } else if (watch_.changed(m, frame_number)) {
        draw_machine(m, frame_number, grid_);
        encoder_.encode(grid_, out_);
    }
    if (out_.empty()) return;
    // Cut short only by a stop signal: then nothing follows but the restore.
    const TerminalWriter::Outcome sent = writer_.write(out_, frontends::StopSignals::wake_fd());
    if (sent == TerminalWriter::Outcome::gone) hang_up();
    frame_cut_ = sent == TerminalWriter::Outcome::woken;
}

}  // namespace terminal
