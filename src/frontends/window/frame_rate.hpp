#pragma once
#include <cstdint>
#include <string>

namespace window {

// Pictures the window presents a second, counted over about a second of the wall
// clock at a time, as the line the overlay shows: "FPS: 70.0". The line changes at
// most once a second, so the overlay is drawn again no more often.
class FrameRate {
public:
    // A picture was presented.
    void presented() { ++count_; }
    // Called at each frame; true when the line changed. The first call starts the count.
    bool update(std::int64_t now_ns);
    const std::string& text() const { return text_; }

    // The longest line: rates past 999.9 are shown as that.
    static constexpr int max_chars = 10;

private:
    std::int64_t start_ = 0;
    bool started_ = false;
    int count_ = 0;
    std::string text_ = "FPS:";
};

}  // namespace window
