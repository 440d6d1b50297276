#include "frontends/common/atomic_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/machine/settings.hpp"

namespace frontends {

namespace {

// Paths in error lines are cut much later than setting values: their ends matter.
constexpr std::size_t shown_path_chars = 240;
// Symbolic links followed to the file they name, as the kernel does.
constexpr int max_links = 40;
// Room for the temporary file's dot, dot and six letters within a name's 255 bytes.
constexpr std::size_t max_temp_base = 200;

// The temporary files not yet finished, where a signal handler can read them: a slot
// is claimed (1) while its path is copied in and holds a path (2) until forgotten.
struct Unfinished {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
std::array<Unfinished, 16> unfinished;

int note_unfinished(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (std::size_t i = 0; i < unfinished.size(); ++i) {
        int free_slot = 0;
        if (!unfinished[i].state.compare_exchange_strong(free_slot, 1)) continue;
        std::memcpy(unfinished[i].path, path.c_str(), path.size() + 1);
        unfinished[i].state.store(2, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void forget_unfinished(int slot) {
    if (slot >= 0) unfinished[static_cast<std::size_t>(slot)].state.store(0, std::memory_order_release);
}

// Signals held off while a temporary file is made and noted, so that a handler never
// sees it made but not noted.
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

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the bytes for `path` go: a new file, a regular file replaced whole, or a
// device, pipe or descriptor link written directly. Returns 0 or an errno.
struct Target {
    enum class Kind { create, replace, direct, descriptor } kind = Kind::create;
    std::string path;
    mode_t mode = 0;
    int fd = -1;  // descriptor: this process's own
};

// "N" of this process's /proc/PID/fd/N, or -1.
int own_descriptor(const std::string& folder, const std::string& name) {
    if (folder != "/proc/" + std::to_string(::getpid()) + "/fd") return -1;
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(name);
}

int find_target(const std::string& path, Target& t) {
    if (path.empty()) return ENOENT;
    std::string p = path;
    for (int links = 0; links <= max_links; ++links) {
        const std::string name = name_of(p);
        if (name.empty() || name == "." || name == "..") {  // a folder: opening it says why not
            t = {Target::Kind::direct, p, 0};
            return 0;
        }
        char real[PATH_MAX];
        if (!::realpath(folder_of(p).c_str(), real)) return errno;
        const std::string folder = real;
        // /proc/self/fd/N (where /dev/stdout leads) stands for an open descriptor: a
        // rename would replace the link, not write where it leads. Written through the
        // descriptor itself, the bytes take their place among the others written there,
        // as a shell's redirection expects.
        if (const int fd = own_descriptor(folder, name); fd >= 0) {
            t = {Target::Kind::descriptor, p, 0, fd};
            return 0;
        }
        if (folder == "/proc" || folder.rfind("/proc/", 0) == 0) {
            t = {Target::Kind::direct, p, 0};
            return 0;
        }
        const std::string full = (folder == "/" ? "" : folder) + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            t = {Target::Kind::create, full, 0};
            return 0;
        }
        if (S_ISLNK(st.st_mode)) {
            std::vector<char> link(PATH_MAX);
            const ssize_t n = ::readlink(full.c_str(), link.data(), link.size() - 1);
            if (n < 0) return errno;
            const std::string to(link.data(), static_cast<std::size_t>(n));
            p = to.front() == '/' ? to : folder + "/" + to;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            t = {Target::Kind::direct, full, 0};
            return 0;
        }
        if (::access(full.c_str(), W_OK) != 0) return errno;  // as writing it in place would be refused
        t = {Target::Kind::replace, full, static_cast<mode_t>(st.st_mode & 07777)};
        return 0;
    }
    return ELOOP;
}

}  // namespace

std::string AtomicFile::shown(const std::string& path) { return pc::echo_value(path, shown_path_chars); }

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
    discard();
    path_ = path;
    shown_ = shown(path);
    errno_ = 0;
    direct_ = false;
    Target t;
    if (const int err = find_target(path, t)) {
        error = shown_ + ": " + std::strerror(err);
        return false;
    }
    final_ = t.path;
    if (t.kind == Target::Kind::direct || t.kind == Target::Kind::descriptor) {
        direct_ = true;
        fd_ = t.kind == Target::Kind::descriptor ? ::fcntl(t.fd, F_DUPFD_CLOEXEC, 0)
                                                 : ::open(t.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            error = shown_ + ": " + std::strerror(errno);
            return false;
        }
    } else {
        // A dot name in the same folder: rename() never crosses file systems, and a
        // folder listing does not show it as the finished file.
        std::string name = name_of(t.path);
        if (name.size() > max_temp_base) name.resize(max_temp_base);
        const std::string pattern = folder_of(t.path) + "/." + name + ".XXXXXX";
        std::vector<char> temp(pattern.begin(), pattern.end());
        temp.push_back('\0');
        {
            const SignalsHeld held;
            fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
            if (fd_ >= 0) {
                temp_ = temp.data();
                slot_ = note_unfinished(temp_);
            }
        }
        if (fd_ < 0 && t.kind == Target::Kind::replace && (errno == EACCES || errno == EPERM)) {
            // A file we may write in a folder we may not: no rename onto it, so it is
            // written in place, as any writer would.
            direct_ = true;
            fd_ = ::open(t.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        }
        if (fd_ < 0) {
            error = shown_ + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!direct_) {
        // mkstemp makes the file 0600: a new output gets the usual mode, a replaced
        // one keeps its own.
        mode_t mode = t.mode;
        if (t.kind == Target::Kind::create) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd_, mode);
    }
    const cookie_io_functions_t io{nullptr, &AtomicFile::write_out, nullptr, nullptr};
    stream_ = ::fopencookie(this, "w", io);
    if (!stream_) {
        const int err = errno;
        discard();
        error = shown_ + ": " + std::strerror(err);
        return false;
    }
    return true;
}

ssize_t AtomicFile::write_out(void* self, const char* data, std::size_t n) {
    auto* f = static_cast<AtomicFile*>(self);
    if (f->errno_) return 0;
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(f->fd_, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            f->fail(w < 0 ? errno : EIO);
            return 0;  // the stream's error
        }
        done += static_cast<std::size_t>(w);
    }
    return static_cast<ssize_t>(n);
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

std::string AtomicFile::error() const { return errno_ ? shown_ + ": " + std::strerror(errno_) : std::string(); }

void AtomicFile::close_file() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR) fail(errno);
    fd_ = -1;
}

bool AtomicFile::commit(std::string& error) {
    if (!stream_) {
        error = shown_ + ": not open";
        return false;
    }
    if (!errno_ && std::fflush(stream_) != 0) fail(EIO);
    if (!errno_ && std::ferror(stream_)) fail(EIO);
    if (!errno_ && !direct_ && ::fsync(fd_) != 0) fail(errno);
    close_file();
    if (!direct_) {
        if (!errno_ && std::rename(temp_.c_str(), final_.c_str()) != 0) fail(errno);
        if (errno_) ::unlink(temp_.c_str());
        forget_unfinished(slot_);  // after the rename or unlink: a handler meanwhile finds no file
        slot_ = -1;
        temp_.clear();
        if (!errno_) sync_folder();
    }
    if (errno_) {
        error = this->error();
        return false;
    }
    return true;
}

// The rename is a change of the folder: sync it too, so that the finished name
// survives a crash. Not every file system lets a folder be synced; that is no error.
void AtomicFile::sync_folder() const {
    const int fd = ::open(folder_of(final_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        forget_unfinished(slot_);
        slot_ = -1;
        temp_.clear();
    }
}

void remove_unfinished_files() {
    for (Unfinished& u : unfinished)
        if (u.state.load(std::memory_order_acquire) == 2) ::unlink(u.path);
}

}  // namespace frontends
