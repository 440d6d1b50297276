#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace frontends {

// An output file that appears under its name only when it is complete: bytes go to a
// temporary file in the same folder, and commit() flushes it to the disk and renames
// it into place. Until then, and after any failure, nothing stands at the final name;
// the temporary file is removed on failure and when the object goes away uncommitted.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file next to `path`. Errors read "PATH: reason".
    bool open(const std::string& path, std::string& error);
    bool is_open() const { return stream_ != nullptr; }

    // Appends bytes. The first failure sticks: later writes do nothing and commit fails.
    bool write(const void* data, std::size_t n);
    bool failed() const { return errno_ != 0; }
    // The first failure as "PATH: reason"; empty while none.
    std::string error() const;

    // Flushes, syncs, closes and renames into place. False (and the temporary file
    // removed) when any write or this step failed.
    bool commit(std::string& error);
    // Drops the temporary file.
    void discard();

    const std::string& path() const { return path_; }
    const std::string& temp_path() const { return temp_; }

private:
    bool fail(int err);
    void sync_folder() const;

    std::string path_, temp_;
    std::FILE* stream_ = nullptr;
    int errno_ = 0;
};

}  // namespace frontends
