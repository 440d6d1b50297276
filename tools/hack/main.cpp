// facetraglass-hack: xscreensaver's switches in, the program's own command line
// and settings out. Installed as libexec/xscreensaver/facetraglass.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "hack_switches.hpp"
#include "program_search.hpp"

int main(int argc, char** argv) {
    hack::HackRequest request;
    try {
        request = hack::parse_hack_switches({argv + 1, argv + argc});
    } catch (const hack::SwitchError& e) {
        std::fprintf(stderr, "facetraglass-hack: %s\n", e.what());
        // The exit status tells the failures apart: 2 for a bad switch, and, as shells do, 127 for
        // a program not found and 126 for one that could not be started.
        return 2;
    }
    // Answered before the search, so help and version work even where the program is not
    // installed.
    if (request.help) {
        std::fputs(hack::usage, stdout);
        return 0;
    }
    if (request.version) {
        std::puts("facetraglass-hack " FACETRAGLASS_VERSION);
        return 0;
    }

    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The fallback matters because find_program uses this path both to look nearby and to avoid
    // picking the launcher itself.
    if (ec) self = argv[0];
    const char* path_env = std::getenv("PATH");
    const auto program = hack::find_program(self, path_env ? path_env : "");
    if (!program) {
        std::fprintf(stderr, "facetraglass-hack: facetraglass is neither in %s nor on PATH\n",
                     (self.parent_path() / hack::installed_bindir).lexically_normal().c_str());
        return 127;
    }

    // These changes must come before execv, which hands on the current environment.
    if (request.adapter) setenv("FACETRAGLASS_ADAPTER", request.adapter->c_str(), 1);
    if (request.show_fps) setenv("FACETRAGLASS_FPS", *request.show_fps ? "1" : "0", 1);
    // -window-id wins over -window and -root, as in xscreensaver's own hacks.
    if (request.window_id)
        setenv("XSCREENSAVER_WINDOW", request.window_id->c_str(), 1);
    else if (request.place == hack::Place::own_window)
        unsetenv("XSCREENSAVER_WINDOW");

    std::vector<char*> program_argv{const_cast<char*>("facetraglass")};
    // The pointers lead into request.program_args, which must stay unchanged until execv.
    for (std::string& a : request.program_args) program_argv.push_back(a.data());
    program_argv.push_back(nullptr);
    // Returns only on failure, so what follows is the error path.
    execv(program->c_str(), program_argv.data());
    std::fprintf(stderr, "facetraglass-hack: cannot start %s: %s\n", program->c_str(), std::strerror(errno));
    return 126;
}
