/*
 * Asks a terminal, or the one outside tmux, what it can draw and feeds whatever comes back to the
 * key decoder until the device attributes show that the answering is over.
 */
#include "frontends/terminal/graphics_query.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/common/stop_signals.hpp"
#include "frontends/common/wall_pacer.hpp"
#include "frontends/terminal/tmux_passthrough.hpp"

namespace terminal {

std::string outer_graphics_query() {
    constexpr std::string_view attributes = "\x1b[c";
    // The attributes are cut off and put back last, since their answer ends the wait in
    // ask_terminal.
    std::string body(graphics_query.substr(0, graphics_query.size() - attributes.size()));
    body += "\x1b[?6n";
    body += attributes;
    std::string out;
    append_through_tmux(out, body);
    return out;
}

void ask_terminal(int in_fd, TerminalWriter& out, KeyDecoder& decoder, std::vector<pc::KeyInput>& keys,
                  std::string_view query, std::int64_t wait_ns) {
    if (out.write(query, frontends::StopSignals::wake_fd()) != TerminalWriter::Outcome::whole) return;
    const std::int64_t until = frontends::monotonic_ns() + wait_ns;
    char buf[4096];
    // Attributes left from an earlier terminal would end this at once, so the decoder's
    // forget_replies must come first when asking another.
    while (!decoder.replies().attributes) {
        const std::int64_t left = until - frontends::monotonic_ns();
        if (left <= 0) return;
        pollfd fds[2] = {{in_fd, POLLIN, 0}, {frontends::StopSignals::wake_fd(), POLLIN, 0}};
        // Rounded up: 1 ns left waits 1 ms, where 0 would make poll spin.
        const int ms = static_cast<int>((left + 999'999) / 1'000'000);
        const int ready = ::poll(fds, 2, ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || fds[1].revents != 0) return;
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return;
        const ssize_t n = ::read(in_fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        decoder.feed(std::string_view(buf, static_cast<std::size_t>(n)), frontends::monotonic_ns(), keys);
    }
}

}  // namespace terminal
