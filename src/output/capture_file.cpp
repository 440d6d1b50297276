#include "output/capture_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "output/screenshot_name.hpp"

namespace output {

bool create_capture_file(const std::string& folder, std::string_view extension, CaptureFile& out, std::string& error) {
    const std::string shown_folder = folder.empty() ? std::string() : folder + (folder.back() == '/' ? "" : "/");
    // Names are looked up and made in the folder as opened once, whatever its path
    // comes to lead to meanwhile.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = (folder.empty() ? std::string(".") : folder) + ": " + std::strerror(errno);
        return false;
    }
    const auto exists = [dir](const std::string& name) {
        struct stat st;
        return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
    };
    bool made = false;
    for (int n = next_free_capture_number(1, exists); n != 0; n = next_free_capture_number(n + 1, exists)) {
        const std::string name = capture_name(n, extension);
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out = {fd, shown_folder + name};
            made = true;
            break;
        }
        if (errno != EEXIST) {
            error = shown_folder + name + ": " + std::strerror(errno);
            ::close(dir);
            return false;
        }
    }
    ::close(dir);
    if (!made) error = "no free capture name left in " + (folder.empty() ? std::string(".") : folder);
    return made;
}

}  // namespace output
