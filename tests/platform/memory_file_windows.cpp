#include "memory_file.hpp"

#include <windows.h>

#include <stdexcept>

namespace test {

// Windows has no FILE in memory: a temporary file, deleted when it is closed
// ("D"), and read back from its start.
struct MemoryFile::Store {};

MemoryFile::MemoryFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) && GetTempFileNameW(folder, L"ftg", 0, name)) file_ = _wfopen(name, L"w+bD");
    // A trace that went nowhere would make every comparison of traces pass.
    if (!file_) throw std::runtime_error("no temporary file for the trace");
}

MemoryFile::~MemoryFile() {
    if (file_) std::fclose(file_);
}

std::string MemoryFile::take() {
    std::string text;
    std::rewind(file_);
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file_)) > 0;) text.append(chunk, n);
    std::fclose(file_);
    file_ = nullptr;
    return text;
}

}  // namespace test
