#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace hack {

// The program's folder as seen from the launcher's installed folder: "../../bin"
// from libexec/xscreensaver, whatever the prefix.
extern const char* const installed_bindir;

// Where to look for the program, best first: `bindir` taken from the launcher's
// folder, the launcher's own folder (the build tree), then each folder of
// `path_list` (PATH).
std::vector<std::filesystem::path> program_candidates(const std::filesystem::path& launcher, std::string_view bindir,
                                                      std::string_view path_list);

// The first candidate that is an executable file and not the launcher itself:
// installed, the launcher is also called facetraglass, and xscreensaver puts its
// folder first on PATH.
std::optional<std::filesystem::path> find_program(const std::filesystem::path& launcher, std::string_view path_list);

}  // namespace hack
