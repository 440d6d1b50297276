#include "output/stale_temporaries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "output/temporary_file_name.hpp"

namespace output {

namespace {

bool process_lives(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

bool mine(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == ::geteuid(); }

// A writer makes its file, then locks it: a living process is asked first, so that
// a file made a moment ago and not yet locked is never taken for a stale one.
void remove_if_stale(int folder, const std::string& name, pid_t owner) {
    if (owner == ::getpid() || process_lives(owner)) return;
    struct stat by_name {};
    if (::fstatat(folder, name.c_str(), &by_name, AT_SYMLINK_NOFOLLOW) != 0 || !mine(by_name)) return;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    // Still the file looked at, and no one's lock on it.
    if (::fstat(fd, &opened) == 0 && mine(opened) && opened.st_dev == by_name.st_dev &&
        opened.st_ino == by_name.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
}

}  // namespace

void remove_stale_temporaries(int folder) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return;
    }
    std::vector<std::pair<std::string, pid_t>> found;
    while (const dirent* e = ::readdir(dir))
        if (const auto owner = temporary_file_owner(e->d_name)) found.emplace_back(e->d_name, *owner);
    ::closedir(dir);
    for (const auto& [name, owner] : found) remove_if_stale(folder, name, owner);
}

}  // namespace output
