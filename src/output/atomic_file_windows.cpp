#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "output/atomic_file.hpp"
#include "output/stale_temporaries.hpp"
#include "output/temporary_file_name.hpp"
#include "output/windows_paths.hpp"
#include "settings/echo_value.hpp"

namespace output {

namespace {

// Paths in error lines are cut much later than setting values: their ends matter.
constexpr std::size_t shown_path_chars = 240;
// Tries at a temporary name no file has, each with new letters.
constexpr int temporary_name_tries = 100;

// The temporary files not yet finished, where the console's control handler (on a
// thread of its own) can read them: a slot is claimed (1) while its path is copied
// in and holds one (2) until forgotten.
struct Unfinished {
    std::atomic<int> state{0};
    wchar_t path[1024];
};
std::array<Unfinished, 16> unfinished;

int note_unfinished(const std::wstring& path) {
    if (path.size() >= std::size(Unfinished{}.path)) return -1;
    for (std::size_t i = 0; i < unfinished.size(); ++i) {
        int free_slot = 0;
        if (!unfinished[i].state.compare_exchange_strong(free_slot, 1)) continue;
        std::memcpy(unfinished[i].path, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        unfinished[i].state.store(2, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void forget_unfinished(int slot) {
    if (slot >= 0) unfinished[static_cast<std::size_t>(slot)].state.store(0, std::memory_order_release);
}

std::string random_letters() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string out(6, ' ');
    for (char& c : out) c = letters[pick(random)];
    return out;
}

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

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
    using Kind = OutputPlace::Kind;
    discard();
    shown_ = shown(path);
    errno_ = 0;
    OutputPlace place;
    if (const int err = find_output_place(path, place)) {
        error = shown_ + ": " + std::strerror(err);
        return false;
    }
    kind_ = place.kind;
    const auto failed_with = [&](int err) {
        discard();
        error = shown_ + ": " + std::strerror(err);
        return false;
    };
    if (kind_ == Kind::direct) {
        const HANDLE h = ::CreateFileW(wide(place.landing).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return failed_with(last_errno());
        fd_ = descriptor_of(h);
    } else {
        // Every later step names the file within the folder as found now, held open
        // so that it is not moved meanwhile.
        folder_ = open_folder(wide(place.folder));
        if (folder_ < 0) return failed_with(errno);
        name_ = place.name;
        remove_stale_temporaries(folder_);
        if (!make_temporary(error)) return false;
        mode_ = place.mode;
    }
    if (fd_ < 0) return failed_with(EMFILE);
    start_ = ::GetFileType(handle_of(fd_)) == FILE_TYPE_DISK ? ::_lseeki64(fd_, 0, SEEK_CUR) : -1;
    stream_ = ::_fdopen(fd_, "wb");
    if (!stream_) return failed_with(errno);
    return true;
}

// A hidden name in the same folder, beside the output: the rename never crosses
// volumes, and a folder listing does not show it as the finished file. It is held
// open while this process writes it, others may only read it, and it may be
// deleted (by the clean-up after Ctrl+C, while still open).
bool AtomicFile::make_temporary(std::string& error) {
    const std::wstring folder = folder_path(folder_);
    DWORD err = ERROR_FILE_EXISTS;
    for (int i = 0; i < temporary_name_tries && (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS); ++i) {
        const std::string name =
            temporary_file_name(name_, static_cast<std::int32_t>(::GetCurrentProcessId()), random_letters());
        const std::wstring path = folder + wide(name);
        const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        err = ::GetLastError();
        if (h != INVALID_HANDLE_VALUE) {
            temp_name_ = name;
            slot_ = note_unfinished(path);
            fd_ = descriptor_of(h);
            return true;
        }
    }
    discard();
    error = shown_ + ": " + std::strerror(folder.empty() ? ENOENT : errno_of(err));
    return false;
}

bool AtomicFile::fail(int err) {
    if (errno_ == 0) errno_ = err ? err : EIO;
    return false;
}

bool AtomicFile::write(const void* data, std::size_t n) {
    if (!stream_ || errno_) return false;
    errno = 0;
    if (n && std::fwrite(data, 1, n, stream_) != n) return fail(errno);
    return !errno_;
}

bool AtomicFile::can_rewrite() const { return stream_ && start_ >= 0; }

bool AtomicFile::rewrite(std::uint64_t at, const void* data, std::size_t n) {
    if (!stream_ || errno_) return false;
    errno = 0;
    if (std::fflush(stream_) != 0) return fail(errno);
    // The stream writes on where the file's position is: it goes back there after.
    const std::int64_t end = ::_lseeki64(fd_, 0, SEEK_CUR);
    if (end < 0 || ::_lseeki64(fd_, start_ + static_cast<std::int64_t>(at), SEEK_SET) < 0) return fail(errno);
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        const unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
        const int w = ::_write(fd_, p, chunk);
        if (w <= 0) {
            fail(w < 0 ? errno : EIO);
            break;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    if (::_lseeki64(fd_, end, SEEK_SET) < 0) fail(errno);
    return !errno_;
}

std::string AtomicFile::error() const { return errno_ ? shown_ + ": " + std::strerror(errno_) : std::string(); }

void AtomicFile::close_file() {
    // The stream owns the descriptor, which owns the handle.
    if (stream_) {
        if (std::fclose(stream_) != 0) fail(errno);
    } else if (fd_ >= 0) {
        ::_close(fd_);
    }
    stream_ = nullptr;
    fd_ = -1;
    start_ = -1;
}

void AtomicFile::close_folder() {
    if (folder_ >= 0) ::_close(folder_);
    folder_ = -1;
}

bool AtomicFile::commit(std::string& error) {
    if (!stream_) {
        error = shown_ + ": not open";
        return false;
    }
    errno = 0;
    if (!errno_ && std::fflush(stream_) != 0) fail(errno);
    if (!errno_ && std::ferror(stream_)) fail(EIO);
    if (!temp_name_.empty()) {
        if (!errno_ && !::FlushFileBuffers(handle_of(fd_))) fail(last_errno());
        close_file();
        const std::wstring folder = folder_path(folder_);
        const std::wstring temp = folder + wide(temp_name_), final = folder + wide(name_);
        // Shown now, with the attributes of a file it replaces, as a mode elsewhere.
        if (!errno_) ::SetFileAttributesW(temp.c_str(), mode_ ? mode_ : FILE_ATTRIBUTE_NORMAL);
        // A file replaced keeps its permissions too; where Windows cannot replace so,
        // the new file is moved onto it.
        const bool replaced =
            !errno_ && kind_ == OutputPlace::Kind::replace &&
            ::ReplaceFileW(final.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!errno_ && !replaced &&
            !::MoveFileExW(temp.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            fail(last_errno());
        if (errno_) ::DeleteFileW(temp.c_str());
        forget_unfinished(slot_);  // after the rename or delete: a handler meanwhile finds no file
        slot_ = -1;
        temp_name_.clear();
    } else {
        close_file();
    }
    close_folder();
    if (errno_) {
        error = this->error();
        return false;
    }
    return true;
}

void AtomicFile::discard() {
    // What the stream still holds goes nowhere: not into a pipe or device either.
    const int kept = errno_;
    errno_ = ECANCELED;
    if (stream_) {
        // The descriptor made to stand for NUL first, so that closing the stream
        // flushes into nothing.
        const int nul = ::_open("NUL", _O_WRONLY | _O_BINARY);
        if (nul >= 0) {
            ::_dup2(nul, fd_);
            ::_close(nul);
        }
    }
    close_file();
    errno_ = kept;
    if (!temp_name_.empty()) {
        ::DeleteFileW((folder_path(folder_) + wide(temp_name_)).c_str());
        forget_unfinished(slot_);
        slot_ = -1;
        temp_name_.clear();
    }
    close_folder();
}

void remove_unfinished_files() {
    for (Unfinished& u : unfinished)
        if (u.state.load(std::memory_order_acquire) == 2) ::DeleteFileW(u.path);
}

}  // namespace output
