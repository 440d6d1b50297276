#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "frontends/terminal/key_reading.hpp"

namespace terminal {

// What the terminal said about itself in answer to the graphics queries.
struct TerminalReplies {
    bool attributes = false;               // primary device attributes: every query sent before them is answered
    bool sixel = false;                    // the attributes list 4
    bool kitty = false;                    // kitty's graphics query came back OK
    std::string version;                   // XTVERSION's text, such as "XTerm(379)"
    int sixel_max_w = 0, sixel_max_h = 0;  // XTSMGRAPHICS: the largest sixel image
    int area_w = 0, area_h = 0;            // XTWINOPS 14t: the text area in pixels
    int cell_w = 0, cell_h = 0;            // XTWINOPS 16t: one cell in pixels
    int cursor_row = 0, cursor_col = 0;    // DECXCPR: where the cursor was, from 1; 0 when not said
};

// Takes the terminal's replies out of its input before the keys are read: device
// attributes and other private CSI sequences, window reports (CSI ... t), and the
// strings (DCS, APC, OSC) up to their terminator. None of them is ever a key. A
// reply longer than anything a terminal sends is dropped to its end, however long.
class ReplyReader {
public:
    // Longest reply kept whole; past it the rest is dropped up to its end.
    static constexpr std::size_t max_reply = 1024;

    // The reply at the start of `bytes` (taken, or incomplete with length 0), or
    // none when these bytes are no reply. With `at_end` it takes at least one byte
    // of a reply, and a reply cut off there is dropped.
    std::optional<KeyReading> read(std::string_view bytes, bool at_end);

    const TerminalReplies& replies() const { return replies_; }
    // What was said so far is no answer of the terminal to be asked next.
    void forget() { replies_ = {}; }

private:
    std::optional<KeyReading> read_csi_reply(std::string_view bytes, bool at_end);
    KeyReading read_string(std::string_view bytes, bool at_end);
    KeyReading drop(std::string_view bytes, bool at_end);

    enum class Dropping { nothing, csi, string };
    Dropping dropping_ = Dropping::nothing;
    TerminalReplies replies_;
};

}  // namespace terminal
