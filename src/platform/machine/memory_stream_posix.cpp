/*
 * Collects what is written to the stream in a heap buffer that open_memstream grows, complete once
 * the stream is closed.
 */
#include <cstdlib>

#include "platform/machine/memory_stream.hpp"

namespace pc {

struct MemoryStream::Buffer {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* f = nullptr;
};

MemoryStream::MemoryStream() : buffer_(std::make_unique<Buffer>()) {
    buffer_->f = open_memstream(&buffer_->data, &buffer_->size);
}

MemoryStream::~MemoryStream() {
    if (buffer_->f) std::fclose(buffer_->f);
    // The buffer is the caller's to free, and only after fclose, which may still write to it.
    std::free(buffer_->data);
}

std::FILE* MemoryStream::file() const { return buffer_->f; }

std::string MemoryStream::take() {
    if (buffer_->f) std::fclose(buffer_->f);
    buffer_->f = nullptr;
    return std::string(buffer_->data ? buffer_->data : "", buffer_->size);
}

}  // namespace pc
