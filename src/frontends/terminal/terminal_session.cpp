#include "frontends/terminal/terminal_session.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>

namespace terminal {

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR) return false;
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
            continue;
        }
        return false;
    }
    return true;
}

bool TerminalSession::enter() {
    // The settings of the first entry are the ones to go back to: after a stop the
    // shell's may be in force.
    if (!have_saved_) {
        if (::tcgetattr(in_fd_, &saved_) != 0) return false;
        have_saved_ = true;
    }
    termios raw = saved_;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // Reads never block: the host waits in poll.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(in_fd_, TCSAFLUSH, &raw);
    active_ = true;
    write_all(out_fd_, enter_sequence);
    return true;
}

void TerminalSession::restore() {
    if (!active_) return;
    active_ = false;
    write_all(out_fd_, leave_sequence);
    if (have_saved_) ::tcsetattr(in_fd_, TCSADRAIN, &saved_);
}

void TerminalSession::measure(int& cols, int& rows) const {
    winsize ws{};
    if ((::ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 || ::ioctl(in_fd_, TIOCGWINSZ, &ws) == 0) && ws.ws_col > 0 &&
        ws.ws_row > 0) {
        cols = ws.ws_col;
        rows = ws.ws_row;
        return;
    }
    cols = 80;
    rows = 24;
}

}  // namespace terminal

namespace terminal {

void TerminalSession::measure_pixels(int& width, int& height) const {
    winsize ws{};
    width = height = 0;
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 || ::ioctl(in_fd_, TIOCGWINSZ, &ws) == 0) {
        width = ws.ws_xpixel;
        height = ws.ws_ypixel;
    }
}

}  // namespace terminal
