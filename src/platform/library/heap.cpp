/*
 * Hands out zero-filled blocks and counts their sizes against the limit given with each request.
 */
#include "platform/library/heap.hpp"

#include <algorithm>

namespace pc {

void* Heap::allocate(std::size_t n, std::size_t limit) {
    // Capping at limit keeps the unsigned subtraction from wrapping when used_ already exceeds it.
    if (n == 0 || n > limit - std::min(limit, used_)) return nullptr;
    blocks_.emplace_back(new unsigned char[n]());
    used_ += n;
    return blocks_.back().get();
}

}  // namespace pc
