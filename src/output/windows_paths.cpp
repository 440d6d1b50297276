/*
 * Converts names and error codes between Windows and the rest of the program, and names files
 * through an open folder. open_folder wraps a folder's handle in a descriptor; folder_path asks
 * Windows where that handle points at the time of the call, and path_in adds a name to the answer.
 * An empty path stands for failure all along that way.
 */
#include "output/windows_paths.hpp"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

namespace output {

std::wstring wide(const std::string& utf8) {
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    // The first call only measures. As the length is given, no terminator is counted and `n` is
    // the exact size.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}

int errno_of(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return ENODEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    // Codes without a close match end up as a general input/output error.
    default: return EIO;
    }
}

std::wstring path_of(HANDLE handle) {
    std::wstring out(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFinalPathNameByHandleW(handle, out.data(), static_cast<DWORD>(out.size()), 0);
        if (n == 0) return {};
        // When the path fits, `n` leaves out the terminator and is below the buffer's size;
        // otherwise it is the size needed, and the loop tries again.
        if (n < out.size()) {
            out.resize(n);
            break;
        }
        out.resize(n + 1);
    }
    // Tested before the shorter prefix, which it also begins with. Cutting 7 characters keeps one
    // backslash, so \\?\UNC\server\share becomes \\server\share.
    if (out.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + out.substr(7);
    if (out.rfind(L"\\\\?\\", 0) == 0) return out.substr(4);
    return out;
}

int open_folder(const std::wstring& folder) {
    // Leaving out FILE_SHARE_DELETE is what keeps the folder from being renamed or removed while
    // open; CreateFileW opens folders only with FILE_FLAG_BACKUP_SEMANTICS.
    const HANDLE h = ::CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        errno = last_errno();
        return -1;
    }
    // On success the descriptor owns the handle, and closing it closes both; on failure the handle
    // is still ours to close.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY);
    if (fd < 0) {
        ::CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

std::wstring folder_path(int folder) {
    std::wstring path = path_of(reinterpret_cast<HANDLE>(::_get_osfhandle(folder)));
    // The root of a drive already ends in a backslash.
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

std::wstring path_in(int folder, const std::string& name) {
    const std::wstring place = folder_path(folder);
    return place.empty() ? place : place + wide(name);
}

}  // namespace output
