#include <windows.h>

#include <cerrno>

#include "output/output_place.hpp"
#include "output/windows_paths.hpp"

namespace output {

namespace {

// Symbolic links are followed by Windows itself: the name of where they lead is
// asked of the file opened through them.
std::wstring final_path(const std::wstring& link) {
    const HANDLE h = ::CreateFileW(link.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::wstring out = path_of(h);
    ::CloseHandle(h);
    return out;
}

std::wstring full_path(const std::wstring& path) {
    const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return {};
    std::wstring out(n, L'\0');
    const DWORD m = ::GetFullPathNameW(path.c_str(), n, out.data(), nullptr);
    out.resize(m < n ? m : 0);
    return out;
}

OutputPlace place_of(OutputPlace::Kind kind, const std::wstring& landing, const std::wstring& folder = {},
                     const std::wstring& name = {}) {
    OutputPlace p;
    p.kind = kind;
    p.landing = narrow(landing);
    p.folder = narrow(folder);
    p.name = narrow(name);
    return p;
}

}  // namespace

int find_output_place(const std::string& path, OutputPlace& place) {
    using Kind = OutputPlace::Kind;
    if (path.empty()) return ENOENT;
    const std::wstring given = wide(path);
    const wchar_t last = given.back();
    if (last == L'\\' || last == L'/' || last == L':') return EISDIR;
    std::wstring full = full_path(given);
    if (full.empty()) return last_errno();
    // A device (NUL, CON, COM1, \\.\pipe\...): opened and written as it is.
    if (full.rfind(L"\\\\.\\", 0) == 0) {
        place = place_of(Kind::direct, full);
        return 0;
    }
    DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // Through a link, the file it leads to; one that leads nowhere says so.
        full = final_path(full);
        if (full.empty()) return last_errno();
        attributes = ::GetFileAttributesW(full.c_str());
    }
    const std::size_t cut = full.rfind(L'\\');
    if (cut == std::wstring::npos) return EINVAL;
    const std::wstring folder = full.substr(0, cut + 1), name = full.substr(cut + 1);
    if (name.empty() || name == L"." || name == L"..") return EISDIR;
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = ::GetLastError();
        if (err != ERROR_FILE_NOT_FOUND && err != ERROR_PATH_NOT_FOUND) return errno_of(err);
        const std::wstring parent = folder.size() > 3 ? folder.substr(0, folder.size() - 1) : folder;
        const DWORD folder_attributes = ::GetFileAttributesW(parent.c_str());
        if (folder_attributes == INVALID_FILE_ATTRIBUTES) return last_errno();
        if (!(folder_attributes & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
        place = place_of(Kind::create, full, folder, name);
        return 0;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    // As writing it would be refused.
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
    place = place_of(Kind::replace, full, folder, name);
    // What the finished file keeps of the one it replaces, as a mode elsewhere.
    place.mode = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                               FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    return 0;
}

// As Windows compares file names: without regard to case, letter for letter (an
// ordinal comparison, which folds no letter into two as a language's would).
bool same_landing(const std::string& a, const std::string& b) {
    const std::wstring wa = wide(a), wb = wide(b);
    return ::CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()),
                                  TRUE) == CSTR_EQUAL;
}

}  // namespace output
