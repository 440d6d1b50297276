#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "output/atomic_file.hpp"
#include "output/unfinished_list.hpp"
#include "settings/echo_value.hpp"

namespace output {

namespace {

// Paths in error lines are cut much later than setting values: their ends matter.
constexpr std::size_t shown_path_chars = 240;

struct Unfinished {
    int folder = -1;
    char name[NAME_MAX + 1];
};
UnfinishedList<Unfinished> unfinished;

// Signals held off while a temporary file is made and noted, so that a handler never
// sees it made but not noted, and while a file is rewritten in place, so that a
// handler does not end the run with it half written.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &old_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

// Writes all of `n` bytes, or returns the errno that stopped it.
int write_all(int fd, const char* data, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : EIO;
        done += static_cast<std::size_t>(w);
    }
    return 0;
}

int errno_unless(bool done) { return done ? 0 : errno; }

}  // namespace

// The stream's writes go to the file (or the staged bytes) and stop at its first
// failure.
struct StreamCookie {
    static ssize_t write(void* self, const char* data, std::size_t n) {
        auto* f = static_cast<AtomicFile*>(self);
        if (f->errno_) return 0;
        if (const int err = write_all(f->written_to(), data, n)) {
            f->fail(err);
            return 0;  // the stream's error
        }
        return static_cast<ssize_t>(n);
    }
};

std::string AtomicFile::shown(const std::string& path) { return settings::echo_value(path, shown_path_chars); }

int AtomicFile::open_where_it_stands(const OutputPlace& place) {
    using Kind = OutputPlace::Kind;
    if (place.kind == Kind::descriptor) {
        fd_ = ::fcntl(place.descriptor, F_DUPFD_CLOEXEC, 0);
        return errno_unless(fd_ >= 0);
    }
    if (place.kind == Kind::direct) {
        fd_ = ::open(place.landing.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        return errno_unless(fd_ >= 0);
    }
    // Opened now, so that it is known to be writable before anything runs, but
    // emptied only when its new content is whole.
    fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return errno;
    staged_ = ::memfd_create("facetraglass-output", MFD_CLOEXEC);
    return errno_unless(staged_ >= 0);
}

int AtomicFile::open_folder(const std::string& path, int& folder) {
    folder = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return errno_unless(folder >= 0);
}

void AtomicFile::close_folder(int folder) {
    if (folder >= 0) ::close(folder);
}

// A dot name, 0600 until the commit and locked while this process has it open.
int AtomicFile::create_temporary(int folder, const std::string& name, int& fd, int& slot) {
    {
        const SignalsHeld held;
        fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        slot = name.size() > NAME_MAX ? -1 : unfinished.note([&](Unfinished& u) {
            u.folder = folder;
            std::memcpy(u.name, name.c_str(), name.size() + 1);
        });
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    return 0;
}

void AtomicFile::forget_temporary(int slot) { unfinished.forget(slot); }

std::int32_t AtomicFile::process_id() { return ::getpid(); }

unsigned AtomicFile::new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int AtomicFile::open_stream() {
    // A descriptor handed over may stand anywhere in its file.
    start_ = ::lseek(written_to(), 0, SEEK_CUR);
    const cookie_io_functions_t io{nullptr, &StreamCookie::write, nullptr, nullptr};
    stream_ = ::fopencookie(this, "w", io);
    return errno_unless(stream_ != nullptr);
}

bool AtomicFile::can_rewrite() const {
    struct stat st {};
    if (!stream_ || start_ < 0 || ::fstat(written_to(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int flags = ::fcntl(written_to(), F_GETFL);
    return flags >= 0 && !(flags & O_APPEND);  // appending, pwrite goes to the end
}

int AtomicFile::write_at(std::int64_t at, const void* data, std::size_t n) {
    const auto* p = static_cast<const char*>(data);
    auto off = static_cast<off_t>(at);
    while (n > 0) {
        const ssize_t w = ::pwrite(written_to(), p, n, off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : EIO;
        p += w;
        off += w;
        n -= static_cast<std::size_t>(w);
    }
    return 0;
}

// The stream's writes stop at the failure discard() sets.
void AtomicFile::drop_buffered() {}

void AtomicFile::close_file() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR) fail(errno);
    fd_ = -1;
    if (staged_ >= 0) ::close(staged_);
    staged_ = -1;
    start_ = -1;
}

// The file emptied and written from the staged bytes; what it held is gone from the
// truncation on, so nothing may stop it halfway but the disk itself.
int AtomicFile::rewrite_in_place() {
    const SignalsHeld held;
    if (::ftruncate(fd_, 0) != 0) return errno;
    std::vector<char> block(1 << 16);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(staged_, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        if (const int err = write_all(fd_, block.data(), static_cast<std::size_t>(n))) return err;
        at += n;
    }
    return errno_unless(::fsync(fd_) == 0);
}

int AtomicFile::flush_to_disk(int fd) { return errno_unless(::fsync(fd) == 0); }

void AtomicFile::carry_over(int fd, unsigned mode) { ::fchmod(fd, mode); }

// The rename is a change of the folder: it is synced too, so that the finished name
// survives a crash. Not every file system lets a folder be synced; that is no error.
int AtomicFile::replace_file(int folder, const std::string& from, const std::string& to, bool) {
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0) return errno;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return 0;
}

void AtomicFile::remove_file(int folder, const std::string& name) { ::unlinkat(folder, name.c_str(), 0); }

void remove_unfinished_files() {
    unfinished.each([](const Unfinished& u) { ::unlinkat(u.folder, u.name, 0); });
}

}  // namespace output
