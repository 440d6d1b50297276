#include "output/output_place.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace output {

namespace {

// Symbolic links followed to the file they name, as the kernel does.
constexpr int max_links = 40;

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "N" of this process's /proc/PID/fd/N, or -1.
int own_descriptor(const std::string& folder, const std::string& name) {
    if (folder != "/proc/" + std::to_string(::getpid()) + "/fd") return -1;
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(name);
}

OutputPlace place_of(OutputPlace::Kind kind, std::string landing, std::string folder = {}, std::string name = {},
                     unsigned mode = 0) {
    OutputPlace p;
    p.kind = kind;
    p.landing = std::move(landing);
    p.folder = std::move(folder);
    p.name = std::move(name);
    p.mode = mode;
    return p;
}

}  // namespace

int find_output_place(const std::string& path, OutputPlace& place) {
    using Kind = OutputPlace::Kind;
    if (path.empty()) return ENOENT;
    std::string p = path;
    for (int links = 0; links <= max_links; ++links) {
        const std::string name = name_of(p);
        if (name.empty() || name == "." || name == "..") {  // a folder: opening it says why not
            place = place_of(Kind::direct, p);
            return 0;
        }
        char real[PATH_MAX];
        if (!::realpath(folder_of(p).c_str(), real)) return errno;
        const std::string folder = real;
        const std::string full = (folder == "/" ? "" : folder) + "/" + name;
        // /proc/self/fd/N (where /dev/stdout leads) stands for an open descriptor: a
        // rename would replace the link, not write where it leads. Written through the
        // descriptor itself, the bytes take their place among the others written there,
        // as a shell's redirection expects.
        if (const int fd = own_descriptor(folder, name); fd >= 0) {
            place = place_of(Kind::descriptor, full);
            place.descriptor = fd;
            return 0;
        }
        if (folder == "/proc" || folder.rfind("/proc/", 0) == 0) {
            place = place_of(Kind::direct, p);
            return 0;
        }
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            place = place_of(Kind::create, full, folder, name);
            return 0;
        }
        if (S_ISLNK(st.st_mode)) {
            std::vector<char> link(PATH_MAX);
            const ssize_t n = ::readlink(full.c_str(), link.data(), link.size() - 1);
            if (n < 0) return errno;
            const std::string to(link.data(), static_cast<std::size_t>(n));
            if (to.empty()) return ENOENT;
            p = to.front() == '/' ? to : folder + "/" + to;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            place = place_of(Kind::direct, full);
            return 0;
        }
        // As writing it in place would be refused.
        if (::faccessat(AT_FDCWD, full.c_str(), W_OK, AT_EACCESS) != 0) return errno;
        // A file we may write where no new file can be renamed onto it is written in
        // place, as any writer would: in a folder we may not write, or another user's
        // file in a sticky folder such as /tmp (root may replace anyone's).
        const bool folder_closed =
            ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
        struct stat folder_st {};
        const uid_t me = ::geteuid();
        const bool others_in_sticky = ::stat(folder.c_str(), &folder_st) == 0 && (folder_st.st_mode & S_ISVTX) &&
                                      st.st_uid != me && folder_st.st_uid != me && me != 0;
        place = place_of(folder_closed || others_in_sticky ? Kind::in_place : Kind::replace, full, folder, name,
                         static_cast<unsigned>(st.st_mode & 07777));
        return 0;
    }
    return ELOOP;
}

// Case matters.
bool same_landing(const std::string& a, const std::string& b) { return a == b; }

}  // namespace output
