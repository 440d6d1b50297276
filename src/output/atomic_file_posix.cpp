#include "output/atomic_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "output/stale_temporaries.hpp"
#include "output/temporary_file_name.hpp"
#include "settings/echo_value.hpp"

namespace output {

namespace {

// Paths in error lines are cut much later than setting values: their ends matter.
constexpr std::size_t shown_path_chars = 240;
// Tries at a temporary name no file has, each with new letters.
constexpr int temporary_name_tries = 100;

// The temporary files not yet finished, where a signal handler can read them: a slot
// is claimed (1) while its name is copied in and holds one (2) until forgotten.
struct Unfinished {
    std::atomic<int> state{0};
    int folder = -1;
    char name[NAME_MAX + 1];
};
std::array<Unfinished, 16> unfinished;

int note_unfinished(int folder, const std::string& name) {
    if (name.size() > NAME_MAX) return -1;
    for (std::size_t i = 0; i < unfinished.size(); ++i) {
        int free_slot = 0;
        if (!unfinished[i].state.compare_exchange_strong(free_slot, 1)) continue;
        unfinished[i].folder = folder;
        std::memcpy(unfinished[i].name, name.c_str(), name.size() + 1);
        unfinished[i].state.store(2, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void forget_unfinished(int slot) {
    if (slot >= 0) unfinished[static_cast<std::size_t>(slot)].state.store(0, std::memory_order_release);
}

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

std::string random_letters() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string out(6, ' ');
    for (char& c : out) c = letters[pick(random)];
    return out;
}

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

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
    using Kind = OutputPlace::Kind;
    discard();
    shown_ = shown(path);
    errno_ = 0;
    OutputPlace place;
    if (const int err = find_output_place(path, place)) {
        error = shown_ + ": " + std::strerror(err);
        return false;
    }
    kind_ = place.kind;
    const auto failed_with = [&](int err) {
        discard();
        error = shown_ + ": " + std::strerror(err);
        return false;
    };
    if (kind_ == Kind::descriptor) {
        fd_ = ::fcntl(place.descriptor, F_DUPFD_CLOEXEC, 0);
    } else if (kind_ == Kind::direct) {
        fd_ = ::open(place.landing.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } else {
        // Every later step names the file within the folder as found now, whatever
        // its path comes to lead to meanwhile.
        folder_ = ::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0) return failed_with(errno);
        name_ = place.name;
        if (kind_ == Kind::in_place) {
            // Opened now, so that it is known to be writable before anything runs, but
            // emptied only when its new content is whole.
            fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0) return failed_with(errno);
            staged_ = ::memfd_create("facetraglass-output", MFD_CLOEXEC);
            if (staged_ < 0) return failed_with(errno);
        } else {
            remove_stale_temporaries(folder_);
            if (!make_temporary(error)) return false;
            // A new output gets the usual mode, a replaced one keeps its own.
            mode_ = place.mode;
            if (kind_ == Kind::create) {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                mode_ = 0666 & ~mask;
            }
        }
    }
    if (fd_ < 0) return failed_with(errno);
    // A descriptor handed over may stand anywhere in its file.
    start_ = ::lseek(written_to(), 0, SEEK_CUR);
    const cookie_io_functions_t io{nullptr, &StreamCookie::write, nullptr, nullptr};
    stream_ = ::fopencookie(this, "w", io);
    if (!stream_) return failed_with(errno);
    return true;
}

// A dot name in the same folder: rename() never crosses file systems, and a folder
// listing does not show it as the finished file. It stays 0600 until the commit and
// locked while this process has it open.
bool AtomicFile::make_temporary(std::string& error) {
    int err = EEXIST;
    for (int i = 0; i < temporary_name_tries && err == EEXIST; ++i) {
        const std::string name = temporary_file_name(name_, ::getpid(), random_letters());
        {
            const SignalsHeld held;
            fd_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            err = errno;
            if (fd_ >= 0) {
                temp_name_ = name;
                slot_ = note_unfinished(folder_, temp_name_);
            }
        }
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX | LOCK_NB);
            return true;
        }
    }
    discard();
    error = shown_ + ": " + std::strerror(err);
    return false;
}

bool AtomicFile::fail(int err) {
    if (errno_ == 0) errno_ = err ? err : EIO;
    return false;
}

bool AtomicFile::write(const void* data, std::size_t n) {
    if (!stream_ || errno_) return false;
    if (n && std::fwrite(data, 1, n, stream_) != n) return fail(EIO);
    return !errno_;
}

bool AtomicFile::can_rewrite() const {
    struct stat st {};
    if (!stream_ || start_ < 0 || ::fstat(written_to(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int flags = ::fcntl(written_to(), F_GETFL);
    return flags >= 0 && !(flags & O_APPEND);  // appending, pwrite goes to the end
}

bool AtomicFile::rewrite(std::uint64_t at, const void* data, std::size_t n) {
    if (!stream_ || errno_) return false;
    if (std::fflush(stream_) != 0 || errno_) return fail(EIO);
    const auto* p = static_cast<const char*>(data);
    auto off = static_cast<off_t>(static_cast<std::uint64_t>(start_) + at);
    while (n > 0) {
        const ssize_t w = ::pwrite(written_to(), p, n, off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return fail(w < 0 ? errno : EIO);
        p += w;
        off += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string AtomicFile::error() const { return errno_ ? shown_ + ": " + std::strerror(errno_) : std::string(); }

void AtomicFile::close_file() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR) fail(errno);
    fd_ = -1;
    if (staged_ >= 0) ::close(staged_);
    staged_ = -1;
    start_ = -1;
}

void AtomicFile::close_folder() {
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

// The file emptied and written from the staged bytes; what it held is gone from the
// truncation on, so nothing may stop it halfway but the disk itself.
void AtomicFile::rewrite_in_place() {
    const SignalsHeld held;
    if (::ftruncate(fd_, 0) != 0) {
        fail(errno);
        return;
    }
    std::vector<char> block(1 << 16);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(staged_, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            fail(errno);
            return;
        }
        if (n == 0) break;
        if (const int err = write_all(fd_, block.data(), static_cast<std::size_t>(n))) {
            fail(err);
            return;
        }
        at += n;
    }
    if (::fsync(fd_) != 0) fail(errno);
}

bool AtomicFile::commit(std::string& error) {
    if (!stream_) {
        error = shown_ + ": not open";
        return false;
    }
    if (!errno_ && std::fflush(stream_) != 0) fail(EIO);
    if (!errno_ && std::ferror(stream_)) fail(EIO);
    if (!temp_name_.empty()) {
        if (!errno_ && ::fsync(fd_) != 0) fail(errno);
        ::fchmod(fd_, mode_);
        close_file();
        if (!errno_ && ::renameat(folder_, temp_name_.c_str(), folder_, name_.c_str()) != 0) fail(errno);
        if (errno_) ::unlinkat(folder_, temp_name_.c_str(), 0);
        forget_unfinished(slot_);  // after the rename or unlink: a handler meanwhile finds no file
        slot_ = -1;
        temp_name_.clear();
        if (!errno_) sync_folder();
    } else {
        if (!errno_ && staged_ >= 0) rewrite_in_place();
        close_file();
    }
    close_folder();
    if (errno_) {
        error = this->error();
        return false;
    }
    return true;
}

// The rename is a change of the folder: sync it too, so that the finished name
// survives a crash. Not every file system lets a folder be synced; that is no error.
void AtomicFile::sync_folder() const {
    const int fd = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void AtomicFile::discard() {
    // What the stream still holds goes nowhere: not into a pipe or device either.
    const int kept = errno_;
    errno_ = ECANCELED;
    close_file();
    errno_ = kept;
    if (!temp_name_.empty()) {
        ::unlinkat(folder_, temp_name_.c_str(), 0);
        forget_unfinished(slot_);
        slot_ = -1;
        temp_name_.clear();
    }
    close_folder();
}

void remove_unfinished_files() {
    for (Unfinished& u : unfinished)
        if (u.state.load(std::memory_order_acquire) == 2) ::unlinkat(u.folder, u.name, 0);
}

}  // namespace output
