#include "frontends/common/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace frontends {

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
    discard();
    path_ = path;
    errno_ = 0;
    // A dot name in the same folder: rename() never crosses file systems, and a
    // folder listing does not show it as the finished file.
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = dir + "." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    temp_ = name.data();
    // mkstemp makes the file 0600; a finished output gets the usual mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
        error = path + ": " + std::strerror(err);
        return false;
    }
    return true;
}

bool AtomicFile::fail(int err) {
    if (errno_ == 0) errno_ = err ? err : EIO;
    return false;
}

bool AtomicFile::write(const void* data, std::size_t n) {
    if (!stream_ || errno_) return false;
    if (n && std::fwrite(data, 1, n, stream_) != n) return fail(errno);
    return true;
}

std::string AtomicFile::error() const { return errno_ ? path_ + ": " + std::strerror(errno_) : std::string(); }

bool AtomicFile::commit(std::string& error) {
    if (!stream_) {
        error = path_ + ": not open";
        return false;
    }
    if (!errno_ && std::fflush(stream_) != 0) fail(errno);
    if (!errno_ && ::fsync(::fileno(stream_)) != 0) fail(errno);
    std::FILE* f = stream_;
    stream_ = nullptr;
    if (std::fclose(f) != 0) fail(errno);
    if (!errno_ && std::rename(temp_.c_str(), path_.c_str()) != 0) fail(errno);
    if (errno_) {
        error = this->error();
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    sync_folder();
    return true;
}

// The rename is a change of the folder: sync it too, so that the finished name
// survives a crash. Not every file system lets a folder be synced; that is no error.
void AtomicFile::sync_folder() const {
    const std::size_t slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void AtomicFile::discard() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace frontends
