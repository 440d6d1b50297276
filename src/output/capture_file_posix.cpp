/*
 * Looks up, makes and deletes names relative to an open folder descriptor, so that a folder
 * renamed meanwhile is still the one used.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "output/capture_file.hpp"

namespace output {

std::string CaptureFile::shown_as_folder(const std::string& folder) {
    // `folder` must not be empty, as back() needs a character; create() sees to that.
    return folder.back() == '/' ? folder : folder + "/";
}

int CaptureFile::open_folder(const std::string& folder, int& dir) {
    dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return dir < 0 ? errno : 0;
}

void CaptureFile::close_folder(int dir) {
    if (dir >= 0) ::close(dir);
}

// Anything there, a link that leads nowhere too.
bool CaptureFile::taken(int dir, const std::string& name) {
    struct stat st;
    // Only ENOENT means free: a name that cannot be examined is passed over.
    return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

int CaptureFile::create_empty(int dir, const std::string& name) {
    // O_EXCL makes check and creation one step, so two processes never both get a name.
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

void CaptureFile::remove_file(int dir, const std::string& name) { ::unlinkat(dir, name.c_str(), 0); }

}  // namespace output
