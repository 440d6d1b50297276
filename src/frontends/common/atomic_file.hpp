#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace frontends {

// An output file that appears under its name only when it is complete: bytes go to a
// temporary file in the same folder, and commit() flushes it to the disk and renames
// it into place. Until then, and after any failure, nothing new stands at the final
// name (an older file there stays as it was); the temporary file is removed on
// failure, when the object goes away uncommitted, and by remove_unfinished_files().
//
// A path that names no regular file to rename onto (a device such as /dev/full or
// /dev/stdout, a pipe, a file in a folder that takes no new files) is written
// directly; its write errors count all the same.
// Through a symbolic link, the file the link points to is replaced.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file next to `path` (or opens the device or pipe).
    // Errors read "PATH: reason".
    bool open(const std::string& path, std::string& error);
    bool is_open() const { return stream_ != nullptr; }
    bool is_direct() const { return direct_; }

    // Appends bytes. The first failure sticks: later writes do nothing and commit fails.
    bool write(const void* data, std::size_t n);
    // The file as a stream, for writers that take one; what fails there fails here.
    std::FILE* stream() { return stream_; }
    bool failed() const { return errno_ != 0; }
    // The first failure as "PATH: reason"; empty while none.
    std::string error() const;

    // Flushes, syncs, closes and renames into place. False (and the temporary file
    // removed) when any write or this step failed.
    bool commit(std::string& error);
    // Drops the temporary file.
    void discard();

    const std::string& path() const { return path_; }
    // The path as error lines show it.
    const std::string& shown_path() const { return shown_; }
    const std::string& temp_path() const { return temp_; }
    static std::string shown(const std::string& path);

private:
    static ssize_t write_out(void* self, const char* data, std::size_t n);
    bool fail(int err);
    void close_file();
    void sync_folder() const;

    std::string path_, shown_, final_, temp_;
    std::FILE* stream_ = nullptr;
    int fd_ = -1;
    int slot_ = -1;  // where a signal handler finds the temporary file
    bool direct_ = false;
    int errno_ = 0;
};

// Removes every temporary file of an AtomicFile not yet committed or discarded.
// Safe in a signal handler.
void remove_unfinished_files();

}  // namespace frontends
