#include "frontends/terminal/terminal_writer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

#include "frontends/common/wall_pacer.hpp"
#include "frontends/terminal/poll_timeout.hpp"

namespace terminal {

namespace {

// The terminal behind `fd` opened again, non-blocking, or -1. Only the very file
// `fd` writes to will do, the same inode of the same file system: the name is
// looked up anew and could be another's by then, and another devpts instance (a
// container's) has its own terminal of the same device number. O_NOCTTY: opening
// it must not make it anyone's controlling terminal.
int open_again(int fd) {
    char path[PATH_MAX];
    if (::ttyname_r(fd, path, sizeof path) != 0) return -1;
    const int own = ::open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0) return -1;
    struct stat was = {};
    struct stat now = {};
    if (::fstat(fd, &was) != 0 || ::fstat(own, &now) != 0 || !S_ISCHR(now.st_mode) || now.st_dev != was.st_dev ||
        now.st_ino != was.st_ino || now.st_rdev != was.st_rdev) {
        ::close(own);
        return -1;
    }
    return own;
}

// O_NONBLOCK on a shared description, for as long as it lives, and only when it
// was not there already.
class NonBlockingWhile {
public:
    explicit NonBlockingWhile(int fd) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && !(flags & O_NONBLOCK) && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) fd_ = fd;
    }
    ~NonBlockingWhile() {
        // Read again: only our own flag comes off.
        if (fd_ < 0) return;
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
    NonBlockingWhile(const NonBlockingWhile&) = delete;
    NonBlockingWhile& operator=(const NonBlockingWhile&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

TerminalWriter::TerminalWriter(int fd) : fd_(fd), own_fd_(open_again(fd)) {}

TerminalWriter::~TerminalWriter() {
    if (own_fd_ >= 0) ::close(own_fd_);
}

TerminalWriter::Outcome TerminalWriter::write(std::string_view data, int wake_fd, std::int64_t grace_ns) {
    if (data.empty()) return Outcome::whole;
    const int fd = own_fd_ >= 0 ? own_fd_ : fd_;
    std::optional<NonBlockingWhile> shared;
    if (own_fd_ < 0) shared.emplace(fd);
    std::optional<std::int64_t> give_up_at;  // once woken
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return Outcome::gone;
        // Full: wait for room, or for the wake-up and then its grace.
        pollfd fds[2] = {{fd, POLLOUT, 0}, {give_up_at ? -1 : wake_fd, POLLIN, 0}};
        timespec timeout{};
        if (give_up_at) {
            const std::int64_t left = *give_up_at - frontends::monotonic_ns();
            if (left <= 0) return Outcome::woken;
            timeout = poll_timeout(left);
        }
        if (::ppoll(fds, 2, give_up_at ? &timeout : nullptr, nullptr) < 0 && errno != EINTR) return Outcome::gone;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return Outcome::gone;
        if (fds[1].revents & POLLIN) give_up_at = frontends::monotonic_ns() + grace_ns;
    }
    return Outcome::whole;
}

}  // namespace terminal
