/*
 * Each step on a file here works by whole path, which path_in() builds from the folder's
 * descriptor and the name; an empty result means there is no path to act on.
 */
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "output/capture_file.hpp"
#include "output/windows_paths.hpp"

namespace output {

std::string CaptureFile::shown_as_folder(const std::string& folder) {
    // Either separator counts as an ending: "shots/" stays as it is, "shots" becomes "shots\".
    return folder.back() == '\\' || folder.back() == '/' ? folder : folder + "\\";
}

int CaptureFile::open_folder(const std::string& folder, int& dir) {
    // The qualifier is needed: inside the class, the plain name finds this member, not the
    // namespace's function.
    dir = output::open_folder(wide(folder));
    return dir < 0 ? errno : 0;
}

void CaptureFile::close_folder(int dir) {
    if (dir >= 0) ::_close(dir);
}

// Where the folder cannot be named, none is: making the file then says why.
bool CaptureFile::taken(int dir, const std::string& name) {
    const std::wstring path = path_in(dir, name);
    // Only the two not-found errors mean free; access denied, say, counts as taken.
    return !path.empty() && (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
                             (::GetLastError() != ERROR_FILE_NOT_FOUND && ::GetLastError() != ERROR_PATH_NOT_FOUND));
}

// CREATE_NEW fails where anything stands, a link too, whatever it leads to.
int CaptureFile::create_empty(int dir, const std::string& name) {
    const std::wstring path = path_in(dir, name);
    if (path.empty()) return ENOENT;
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // create() tries the next number only when this comes back as EEXIST; another errno ends its
    // search.
    if (h == INVALID_HANDLE_VALUE) return last_errno();
    ::CloseHandle(h);
    return 0;
}

void CaptureFile::remove_file(int dir, const std::string& name) {
    const std::wstring path = path_in(dir, name);
    if (!path.empty()) ::DeleteFileW(path.c_str());
}

}  // namespace output
