#pragma once
// For the Windows files of this folder only: Windows names files in UTF-16, the
// program in UTF-8, and reports errors as its own codes, shown here as errno's.
#include <windows.h>

#include <string>

namespace output {

// UTF-8 to UTF-16 and back; bytes that are not UTF-8 become U+FFFD.
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

// The errno nearest to a Windows error code, for strerror's wording.
int errno_of(DWORD error);
inline int last_errno() { return errno_of(::GetLastError()); }

// The folder an open handle names, as a path without the \\?\ prefix; empty when
// Windows cannot say.
std::wstring path_of(HANDLE handle);

// A folder opened to be named later by its handle (held so that it is not
// renamed or removed meanwhile), as a C run-time descriptor; -1 and errno set when
// it cannot be.
int open_folder(const std::wstring& folder);
// The folder such a descriptor names, ending in a backslash.
std::wstring folder_path(int folder);
// A name within such a folder; empty where Windows cannot say where the folder is,
// so that it never names a file in the current folder instead.
std::wstring path_in(int folder, const std::string& name);

}  // namespace output
