#include "key_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "frontends/common/key_script.hpp"
#include "output/atomic_file.hpp"
#include "settings/setting_error.hpp"

namespace capture {

namespace {
// Far beyond any script typed or made by hand (a key every tenth of a second for an
// hour is some 400 KB): a bigger file is a mistake, not a script.
constexpr std::size_t max_file_bytes = 16 * 1024 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::string read_key_file(const std::string& path) {
    const std::string shown = output::AtomicFile::shown(path);
    auto fail = [&](int err) { return ReadError("--keys: " + shown + ": " + std::strerror(err)); };
    if (path.empty()) throw fail(ENOENT);
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) throw fail(errno);
    std::string text;
    char block[65536];
    for (;;) {
        const std::size_t n = std::fread(block, 1, sizeof block, f.get());
        text.append(block, n);
        if (text.size() > max_file_bytes)
            throw settings::SettingError("--keys: " + shown + ": more than 16 MiB; a key script is at most that long");
        if (n < sizeof block) break;
    }
    if (std::ferror(f.get())) throw fail(errno ? errno : EIO);
    try {
        frontends::parse_key_script(text);
    } catch (const settings::SettingError& e) {
        throw settings::SettingError(std::string(e.what()) + " (in " + shown + ")");
    }
    return text;
}

}  // namespace capture
