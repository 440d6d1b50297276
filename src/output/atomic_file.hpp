#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "output/output_place.hpp"

namespace output {

// An output file that appears under its name only when it is complete: bytes go to a
// temporary file in the same folder, and commit() flushes it to the disk and renames
// it into place. Until then, and after any failure, nothing new stands at the final
// name (an older file there stays as it was); the temporary file is removed on
// failure, when the object goes away uncommitted, and by remove_unfinished_files().
// The temporary file is named by temporary_file_name() and locked while it lives, and
// opening an output first removes the stale ones a killed run left in its folder.
//
// A path that names no regular file to rename onto (a device such as /dev/full or
// /dev/stdout, a pipe) is written directly; its write errors count all the same. A
// file no new file can be renamed onto (see OutputPlace) is rewritten in place, but
// only at the commit: until then its new bytes wait in memory and the file keeps what
// it held.
// Through a symbolic link, the file the link points to is replaced.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file next to `path` (or opens the device, pipe or file to
    // rewrite). Errors read "PATH: reason".
    bool open(const std::string& path, std::string& error);
    bool is_open() const { return stream_ != nullptr; }

    // Appends bytes. The first failure sticks: later writes do nothing and commit fails.
    bool write(const void* data, std::size_t n);
    // Whether bytes already written can be written over: a regular file, not one
    // opened for appending (a pipe or a terminal cannot be).
    bool can_rewrite() const;
    // Writes `n` bytes over those at `at`, counted from the first byte this file
    // wrote; they must be written already. A failure sticks as a write's does.
    bool rewrite(std::uint64_t at, const void* data, std::size_t n);
    // The file as a stream, for writers that take one; what fails there fails here.
    std::FILE* stream() { return stream_; }
    bool failed() const { return errno_ != 0; }
    // The first failure as "PATH: reason"; empty while none.
    std::string error() const;

    // Flushes, syncs, closes and renames into place (or rewrites the file in place,
    // signals held off meanwhile). False (and the temporary file removed) when any
    // write or this step failed.
    bool commit(std::string& error);
    // Drops the temporary file.
    void discard();

    // The path as error lines show it.
    const std::string& shown_path() const { return shown_; }
    static std::string shown(const std::string& path);

private:
    friend struct StreamCookie;  // POSIX: the stream's writes, into the file
    int written_to() const { return staged_ >= 0 ? staged_ : fd_; }
    bool fail(int err);
    void fail_on(int err) {  // a step's errno, where it failed
        if (err) fail(err);
    }
    bool make_temporary(std::string& error);

    // Each OS's own steps, in atomic_file_OS.cpp. Files are named within a folder held
    // open, as a C run-time descriptor; a step that can fail returns the errno it
    // failed with, 0 when it did not.
    int open_where_it_stands(const OutputPlace& place);  // descriptor, direct and in_place
    static int open_folder(const std::string& path, int& folder);
    static void close_folder(int folder);
    // Makes `name` in `folder` where nothing stands (EEXIST where anything does), open
    // for this process to write alone, and notes it in `slot` for
    // remove_unfinished_files().
    static int create_temporary(int folder, const std::string& name, int& fd, int& slot);
    static void forget_temporary(int slot);
    static std::int32_t process_id();
    static unsigned new_file_mode();  // a new output's permissions (or attributes)
    int open_stream();                // stream_ over fd_ (or the staged bytes), and start_
    int write_at(std::int64_t at, const void* data, std::size_t n);
    void drop_buffered();  // what the stream holds goes nowhere when it closes
    void close_file();
    int rewrite_in_place();
    static int flush_to_disk(int fd);
    static void carry_over(int fd, unsigned mode);  // the mode or attributes the output keeps
    static int replace_file(int folder, const std::string& from, const std::string& to, bool replacing);
    static void remove_file(int folder, const std::string& name);

    std::string shown_;
    OutputPlace::Kind kind_ = OutputPlace::Kind::create;
    std::string name_, temp_name_;
    int folder_ = -1;  // where name_ and temp_name_ are, as first found
    std::FILE* stream_ = nullptr;
    int fd_ = -1;
    int staged_ = -1;          // in place: the new bytes until the commit
    std::int64_t start_ = -1;  // where the first byte went; -1 where the file cannot seek
    unsigned mode_ = 0;        // what the finished file's permissions become
    int slot_ = -1;            // where a signal handler finds the temporary file
    int errno_ = 0;
};

// Removes every temporary file of an AtomicFile not yet committed or discarded.
// Safe in a signal handler.
void remove_unfinished_files();

}  // namespace output
