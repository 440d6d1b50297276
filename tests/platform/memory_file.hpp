#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace test {

// A FILE that keeps what is written to it, for a trace read back whole. How it
// keeps it differs by OS (memory_file_posix.cpp, memory_file_windows.cpp).
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::FILE* get() const { return file_; }
    // Everything written; closes the file.
    std::string take();

private:
    struct Store;
    std::unique_ptr<Store> store_;
    std::FILE* file_ = nullptr;
};

}  // namespace test
