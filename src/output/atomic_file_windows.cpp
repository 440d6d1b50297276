#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "output/atomic_file.hpp"
#include "output/unfinished_list.hpp"
#include "output/windows_paths.hpp"
#include "settings/echo_value.hpp"

namespace output {

namespace {

// Paths in error lines are cut much later than setting values: their ends matter.
constexpr std::size_t shown_path_chars = 240;

// The whole path: the control handler's thread may not name a file by a folder the
// program's thread may close meanwhile.
struct Unfinished {
    wchar_t path[1024];
};
UnfinishedList<Unfinished> unfinished;

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// A handle as a binary C run-time descriptor, which the stream then owns.
int descriptor_of(HANDLE h) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) ::CloseHandle(h);
    return fd;
}

}  // namespace

// As elsewhere, but a backslash is the folders' separator here and shows as itself.
std::string AtomicFile::shown(const std::string& path) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t from = 0;;) {
        const std::size_t cut = path.find('\\', from);
        const std::string piece =
            settings::echo_value(std::string_view(path).substr(from, cut - from), std::string::npos);
        for (const char c : piece) {
            if ((static_cast<unsigned char>(c) & 0xc0) != 0x80 && chars++ == shown_path_chars) return out + "...";
            out += c;
        }
        if (cut == std::string::npos) return out;
        if (chars++ == shown_path_chars) return out + "...";
        out += '\\';
        from = cut + 1;
    }
}

// Only a device here (find_output_place finds no descriptor to write through and no
// file to write in place on Windows).
int AtomicFile::open_where_it_stands(const OutputPlace& place) {
    if (place.kind != OutputPlace::Kind::direct) return ENOTSUP;
    const HANDLE h = ::CreateFileW(wide(place.landing).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_errno();
    fd_ = descriptor_of(h);
    return fd_ < 0 ? EMFILE : 0;
}

// Held open so that it is not moved meanwhile.
int AtomicFile::open_folder(const std::string& path, int& folder) {
    folder = output::open_folder(wide(path));
    return folder < 0 ? errno : 0;
}

void AtomicFile::close_folder(int folder) {
    if (folder >= 0) ::_close(folder);
}

// Hidden, and held open while this process writes it: others may only read it, and
// it may be deleted (by the clean-up after Ctrl+C, while still open).
int AtomicFile::create_temporary(int folder, const std::string& name, int& fd, int& slot) {
    const std::wstring path = path_in(folder, name);
    if (path.empty()) return ENOENT;
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_errno();
    fd = descriptor_of(h);
    if (fd < 0) {
        ::DeleteFileW(path.c_str());
        return EMFILE;
    }
    slot = path.size() >= std::size(Unfinished{}.path) ? -1 : unfinished.note([&](Unfinished& u) {
        std::memcpy(u.path, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    });
    return 0;
}

void AtomicFile::forget_temporary(int slot) { unfinished.forget(slot); }

std::int32_t AtomicFile::process_id() { return static_cast<std::int32_t>(::GetCurrentProcessId()); }

// No attributes of its own: FILE_ATTRIBUTE_NORMAL.
unsigned AtomicFile::new_file_mode() { return 0; }

int AtomicFile::open_stream() {
    start_ = ::GetFileType(handle_of(fd_)) == FILE_TYPE_DISK ? ::_lseeki64(fd_, 0, SEEK_CUR) : -1;
    stream_ = ::_fdopen(fd_, "wb");
    return stream_ ? 0 : errno;
}

bool AtomicFile::can_rewrite() const { return stream_ && start_ >= 0; }

// The stream writes on where the file's position is: it goes back there after.
int AtomicFile::write_at(std::int64_t at, const void* data, std::size_t n) {
    const std::int64_t end = ::_lseeki64(fd_, 0, SEEK_CUR);
    if (end < 0 || ::_lseeki64(fd_, at, SEEK_SET) < 0) return errno;
    const auto* p = static_cast<const char*>(data);
    int err = 0;
    while (n > 0) {
        const unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
        const int w = ::_write(fd_, p, chunk);
        if (w <= 0) {
            err = w < 0 ? errno : EIO;
            break;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    if (::_lseeki64(fd_, end, SEEK_SET) < 0 && !err) err = errno;
    return err;
}

// The descriptor made to stand for NUL, so that closing the stream flushes into
// nothing.
void AtomicFile::drop_buffered() {
    const int nul = ::_open("NUL", _O_WRONLY | _O_BINARY);
    if (nul >= 0) {
        ::_dup2(nul, fd_);
        ::_close(nul);
    }
}

// The stream owns the descriptor, which owns the handle.
void AtomicFile::close_file() {
    if (stream_) {
        if (std::fclose(stream_) != 0) fail(errno);
    } else if (fd_ >= 0) {
        ::_close(fd_);
    }
    stream_ = nullptr;
    fd_ = -1;
    start_ = -1;
}

int AtomicFile::rewrite_in_place() { return ENOTSUP; }

int AtomicFile::flush_to_disk(int fd) { return ::FlushFileBuffers(handle_of(fd)) ? 0 : last_errno(); }

// Shown now, with the attributes of a file it replaces, as a mode elsewhere.
void AtomicFile::carry_over(int fd, unsigned mode) {
    FILE_BASIC_INFO info{};
    info.FileAttributes = mode ? mode : FILE_ATTRIBUTE_NORMAL;
    ::SetFileInformationByHandle(handle_of(fd), FileBasicInfo, &info, sizeof info);
}

// A file replaced keeps its permissions too; where Windows cannot replace so, the
// new file is moved onto it.
int AtomicFile::replace_file(int folder, const std::string& from, const std::string& to, bool replacing) {
    const std::wstring temp = path_in(folder, from), final = path_in(folder, to);
    if (temp.empty()) return ENOENT;
    if (replacing &&
        ::ReplaceFileW(final.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return 0;
    if (::MoveFileExW(temp.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return last_errno();
}

void AtomicFile::remove_file(int folder, const std::string& name) {
    const std::wstring path = path_in(folder, name);
    if (!path.empty()) ::DeleteFileW(path.c_str());
}

void remove_unfinished_files() {
    unfinished.each([](const Unfinished& u) { ::DeleteFileW(u.path); });
}

}  // namespace output
