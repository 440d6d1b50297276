#include <windows.h>

#include "platform/machine/memory_stream.hpp"

namespace pc {

// Windows has no stream in memory: a temporary file that Windows keeps in its cache
// where it can ("T") and deletes when it is closed ("D"), read back from its start.
struct MemoryStream::Buffer {
    std::FILE* f = nullptr;
};

MemoryStream::MemoryStream() : buffer_(std::make_unique<Buffer>()) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (::GetTempPathW(MAX_PATH + 1, folder) && ::GetTempFileNameW(folder, L"ftg", 0, name))
        buffer_->f = ::_wfopen(name, L"w+bTD");
}

MemoryStream::~MemoryStream() {
    if (buffer_->f) std::fclose(buffer_->f);
}

std::FILE* MemoryStream::file() const { return buffer_->f; }

std::string MemoryStream::take() {
    std::string text;
    if (!buffer_->f) return text;
    std::rewind(buffer_->f);
    char chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, buffer_->f)) > 0;) text.append(chunk, n);
    std::fclose(buffer_->f);
    buffer_->f = nullptr;
    return text;
}

}  // namespace pc
