#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace pc {

// A rectangle of pixels, edges included; empty when right < left or bottom < top.
struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    long long area() const { return empty() ? 0 : static_cast<long long>(right - left + 1) * (bottom - top + 1); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle holding both.
Rect joined(const Rect& a, const Rect& b);

// Where an operation's pixels lie in its area: anywhere, or along a thin straight
// line from one corner to the opposite one, top left to bottom right (down) or
// bottom left to top right (up). A line's pixels lie within a pixel of that
// diagonal across the line, which lets a reader look at a few pixels of each row
// rather than the whole box of a long line.
enum class AreaShape : std::uint8_t { box, line_down, line_up };

// What changed on a screen after a reader's mark: the whole picture, or the areas that
// drawing operations wrote, one rectangle each, in the order they came (they may
// overlap), and the shape of each.
struct Changes {
    bool everything = false;
    std::vector<Rect> areas;
    std::vector<AreaShape> shapes;  // one for each of areas
};

// The areas of the last drawing operations, for any number of readers. A reader keeps
// its own mark, takes what changed since it and moves it on; no reader disturbs
// another. A reader whose mark is older than the last `capacity` operations is told
// that everything changed.
class ChangeRecord {
public:
    using Mark = std::uint64_t;
    // Small, so that the record stays out of the drawing loops' way in the cache;
    // readers look once a frame, a few dozen operations apart.
    static constexpr std::size_t capacity = 256;

    // One operation's area, on the screen.
    void add(const Rect& area, AreaShape shape = AreaShape::box) {
        ring_[seq_ % capacity] = {static_cast<std::int16_t>(area.left), static_cast<std::int16_t>(area.top),
                                  static_cast<std::int16_t>(area.right), static_cast<std::int16_t>(area.bottom),
                                  shape};
        ++seq_;
    }
    // The whole picture changed: a mode set, a palette or DAC write.
    void add_everything() { everything_ = ++seq_; }

    // Now, as a mark.
    Mark mark() const { return seq_; }
    Changes since(Mark mark) const;

private:
    struct Area {
        std::int16_t left, top, right, bottom;  // screens are at most 720 pixels wide
        AreaShape shape;
    };
    std::array<Area, capacity> ring_{};
    std::uint64_t seq_ = 0;         // operations recorded so far
    std::uint64_t everything_ = 0;  // the operation that last changed everything
};

}  // namespace pc
