#include "memory_file.hpp"

#include <cstdlib>
#include <stdexcept>

namespace test {

struct MemoryFile::Store {
    char* data = nullptr;
    std::size_t size = 0;
};

MemoryFile::MemoryFile() : store_(std::make_unique<Store>()) {
    file_ = open_memstream(&store_->data, &store_->size);
    // A trace that went nowhere would make every comparison of traces pass.
    if (!file_) throw std::runtime_error("no memory stream for the trace");
}

MemoryFile::~MemoryFile() {
    if (file_) std::fclose(file_);
    std::free(store_->data);
}

std::string MemoryFile::take() {
    std::fclose(file_);
    file_ = nullptr;
    return std::string(store_->data ? store_->data : "", store_->size);
}

}  // namespace test
