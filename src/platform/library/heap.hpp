#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace pc {

// malloc's memory: zero-filled blocks taken from the PC's conventional memory until
// its limit; nothing is given back before the end of the run.
class Heap {
public:
    // A block of n bytes, or null when n is 0 or more than `limit` minus what is taken.
    void* allocate(std::size_t n, std::size_t limit);
    std::size_t used() const { return used_; }

private:
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    std::size_t used_ = 0;
};

}  // namespace pc
