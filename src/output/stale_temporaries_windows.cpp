#include <windows.h>

#include <string>
#include <vector>

#include "output/stale_temporaries.hpp"
#include "output/temporary_file_name.hpp"
#include "output/windows_paths.hpp"

namespace output {

namespace {

bool process_lives(DWORD pid) {
    const HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return ::GetLastError() == ERROR_ACCESS_DENIED;  // someone else's, and living
    DWORD code = 0;
    const bool lives = ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    return lives;
}

}  // namespace

// A writer holds its file open while it lives; a living process is asked first, so
// that a file just closed for its rename is never taken for a stale one. Links and
// folders are not the program's files.
void remove_stale_temporaries(int folder) {
    const std::wstring dir = folder_path(folder);
    if (dir.empty()) return;
    WIN32_FIND_DATAW found;
    const HANDLE list = ::FindFirstFileW((dir + L"*").c_str(), &found);
    if (list == INVALID_HANDLE_VALUE) return;
    std::vector<std::pair<std::wstring, DWORD>> stale;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (const auto owner = temporary_file_owner(narrow(found.cFileName)))
            stale.emplace_back(found.cFileName, static_cast<DWORD>(*owner));
    } while (::FindNextFileW(list, &found));
    ::FindClose(list);
    for (const auto& [name, owner] : stale)
        if (owner != ::GetCurrentProcessId() && !process_lives(owner)) ::DeleteFileW((dir + name).c_str());
}

}  // namespace output
