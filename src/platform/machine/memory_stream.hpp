#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace pc {

// A stdio stream whose bytes stay in memory, for a trace read back whole: the
// headless run's, and the tests'. Its making differs by OS
// (memory_stream_posix.cpp, memory_stream_windows.cpp).
class MemoryStream {
public:
    MemoryStream();
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // Null where no stream could be made.
    std::FILE* file() const;
    // Closes the stream: everything written to it. Once.
    std::string take();

private:
    struct Buffer;
    std::unique_ptr<Buffer> buffer_;
};

}  // namespace pc
