/*
 * Finds the program to start by building an ordered list of paths and testing each against the
 * file system. The list is built without touching the disk, and find_program then returns the
 * first entry that passes its checks, or nullopt.
 */
#include "program_search.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace hack {

namespace fs = std::filesystem;

namespace {
constexpr const char* program_name = "facetraglass";

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
}  // namespace

const char* const installed_bindir = FACETRAGLASS_HACK_TO_BINDIR;

std::vector<fs::path> program_candidates(const fs::path& launcher, std::string_view bindir,
                                         std::string_view path_list) {
    const fs::path dir = launcher.parent_path();
    // An absolute bindir would replace dir here, as operator/ does for paths.
    std::vector<fs::path> out{dir / bindir / program_name, dir / program_name};
    while (!path_list.empty()) {
        const auto colon = path_list.find(':');
        // "/a::/b" yields /a, the current folder and /b.
        const std::string_view entry = path_list.substr(0, colon);
        // An empty PATH entry means the current folder, as for execvp.
        out.push_back((entry.empty() ? fs::path(".") : fs::path(entry)) / program_name);
        if (colon == std::string_view::npos) break;
        path_list.remove_prefix(colon + 1);
    }
    return out;
}

std::optional<fs::path> find_program(const fs::path& launcher, std::string_view path_list) {
    struct stat self {};
    const bool know_self = ::stat(launcher.c_str(), &self) == 0;
    for (const fs::path& candidate : program_candidates(launcher, installed_bindir, path_list)) {
        struct stat st {};
        if (::stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Comparing device and inode also catches links to the launcher, which would otherwise
        // start itself again and again.
        if (know_self && same_file(st, self)) continue;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal();
    }
    return std::nullopt;
}

}  // namespace hack
