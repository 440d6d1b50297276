/*
 * Replays a pane's output in one pass: at each position it looks for a passthrough, a string of
 * the pane's own, a CSI sequence or a plain byte, and copies, rewrites or drops it.
 */
#include "tmux_model.hpp"

namespace terminal_test {

std::string tmux_passes_on(std::string_view b, int col, int row, int* dropped) {
    std::string out;
    constexpr std::string_view passthrough = "\x1bPtmux;";
    std::size_t i = 0;
    while (i < b.size()) {
        // Must be tested before the ESC P branch, which would also match this prefix and drop the
        // picture.
        if (b.substr(i, passthrough.size()) == passthrough) {
            out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
            std::size_t j = i + passthrough.size();
            for (; j + 1 < b.size(); ++j) {
                if (b[j] != '\x1b') {
                    out += b[j];
                } else if (b[j + 1] == '\x1b') {
                    out += '\x1b';
                    ++j;
                } else {
                    break;  // its end, ESC '\'
                }
            }
            // Steps over the closing ESC and '\'. A body with no end leaves i past the last byte,
            // which ends the outer loop.
            i = j + 2;
        } else if (b[i] == '\x1b' && i + 1 < b.size() && (b[i + 1] == 'P' || b[i + 1] == '_')) {
            const std::size_t end = b.find("\x1b\\", i + 2);
            i = end == std::string_view::npos ? b.size() : end + 2;
            if (dropped) ++*dropped;
        } else if (b[i] == '\x1b' && i + 1 < b.size() && b[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < b.size() && !(b[j] >= 0x40 && b[j] <= 0x7E)) ++j;
            if (j < b.size() && b[j] != 'H') out.append(b, i, j + 1 - i);
            i = j + 1;
        } else {
            out += b[i++];
        }
    }
    return out;
}

}  // namespace terminal_test
