/*
 * Merges rectangles, and lists for a reader the areas recorded since its mark, oldest first.
 */
#include "platform/video/change_record.hpp"

#include <algorithm>

namespace pc {

Rect joined(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Changes ChangeRecord::since(Mark mark) const {
    Changes c;
    if (mark >= seq_) return c;
    // add_everything() takes a number but fills no ring slot, so the loop must not cross it. With
    // seq_ at 300, mark 44 still finds its 256 areas; for mark 43 the first is overwritten.
    if (everything_ > mark || seq_ - mark > capacity) {
        c.everything = true;
        return c;
    }
    c.areas.reserve(static_cast<std::size_t>(seq_ - mark));
    c.shapes.reserve(static_cast<std::size_t>(seq_ - mark));
    for (std::uint64_t s = mark; s < seq_; ++s) {
        const Area& a = ring_[s % capacity];
        c.areas.push_back({a.left, a.top, a.right, a.bottom});
        c.shapes.push_back(a.shape);
    }
    return c;
}

}  // namespace pc
