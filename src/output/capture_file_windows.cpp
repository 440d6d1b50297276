#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "output/capture_file.hpp"
#include "output/screenshot_name.hpp"
#include "output/windows_paths.hpp"

namespace output {

CaptureFile::~CaptureFile() { remove(); }

bool CaptureFile::create(const std::string& folder, std::string_view extension, std::string& error) {
    remove();
    const bool ends_in_separator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    const std::string shown_folder = folder.empty() ? std::string() : folder + (ends_in_separator ? "" : "\\");
    // Names are looked up, made and removed in the folder as opened once.
    const int dir = open_folder(wide(folder.empty() ? std::string(".") : folder));
    if (dir < 0) {
        error = (folder.empty() ? std::string(".") : folder) + ": " + std::strerror(errno);
        return false;
    }
    const std::wstring place = folder_path(dir);
    const auto exists = [&place](const std::string& name) {
        return ::GetFileAttributesW((place + wide(name)).c_str()) != INVALID_FILE_ATTRIBUTES ||
               (::GetLastError() != ERROR_FILE_NOT_FOUND && ::GetLastError() != ERROR_PATH_NOT_FOUND);
    };
    for (int n = next_free_capture_number(1, exists); n != 0; n = next_free_capture_number(n + 1, exists)) {
        const std::string name = capture_name(n, extension);
        // CREATE_NEW fails where anything stands, a link too, whatever it leads to.
        const HANDLE h = ::CreateFileW((place + wide(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            ::CloseHandle(h);
            folder_ = dir;
            name_ = name;
            path_ = shown_folder + name;
            return true;
        }
        if (const DWORD err = ::GetLastError(); err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) {
            error = shown_folder + name + ": " + std::strerror(errno_of(err));
            ::_close(dir);
            return false;
        }
    }
    ::_close(dir);
    error = "no free capture name left in " + (folder.empty() ? std::string(".") : folder);
    return false;
}

void CaptureFile::keep() {
    name_.clear();
    if (folder_ >= 0) ::_close(folder_);
    folder_ = -1;
}

void CaptureFile::remove() {
    if (!name_.empty()) ::DeleteFileW((folder_path(folder_) + wide(name_)).c_str());
    if (folder_ >= 0) ::_close(folder_);
    folder_ = -1;
    name_.clear();
    path_.clear();
}

}  // namespace output
