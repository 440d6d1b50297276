#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace headless {

// A stdio stream whose bytes stay in memory, for a trace the run keeps. Its
// making differs by OS (memory_stream_posix.cpp).
class MemoryStream {
public:
    MemoryStream();
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    std::FILE* file() const;
    // Closes the stream: everything written to it.
    std::string take();

private:
    struct Buffer;
    std::unique_ptr<Buffer> buffer_;
};

}  // namespace headless
