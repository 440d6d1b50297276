#include "output/capture_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "output/screenshot_name.hpp"

namespace output {

CaptureFile::~CaptureFile() { remove(); }

bool CaptureFile::create(const std::string& folder, std::string_view extension, std::string& error) {
    remove();
    const std::string shown_folder = folder.empty() ? std::string() : folder + (folder.back() == '/' ? "" : "/");
    // Names are looked up, made and removed in the folder as opened once, whatever
    // its path comes to lead to meanwhile.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = (folder.empty() ? std::string(".") : folder) + ": " + std::strerror(errno);
        return false;
    }
    const auto exists = [dir](const std::string& name) {
        struct stat st;
        return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
    };
    for (int n = next_free_capture_number(1, exists); n != 0; n = next_free_capture_number(n + 1, exists)) {
        const std::string name = capture_name(n, extension);
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            folder_ = dir;
            name_ = name;
            path_ = shown_folder + name;
            return true;
        }
        if (errno != EEXIST) {
            error = shown_folder + name + ": " + std::strerror(errno);
            ::close(dir);
            return false;
        }
    }
    ::close(dir);
    error = "no free capture name left in " + (folder.empty() ? std::string(".") : folder);
    return false;
}

void CaptureFile::keep() {
    name_.clear();
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

void CaptureFile::remove() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
    name_.clear();
    path_.clear();
}

}  // namespace output
